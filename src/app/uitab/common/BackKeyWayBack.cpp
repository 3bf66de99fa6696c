#include "app/uitab/common/BackKeyWayBack.h"

#include <algorithm>
#include <array>
#include <memory>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/Button.h"

namespace orv::app {
namespace {

using engine::Node;
using engine::ui::TouchEventType;
using engine::ui::Widget;

// The lower-case words of a name or a picture's file stem: "Button_close",
// "btnClose" and "res/x/close_btn.png" all hold "close".
std::vector<std::string> wordsOf(std::string_view text) {
  if (auto slash = text.find_last_of('/'); slash != std::string_view::npos) text.remove_prefix(slash + 1);
  if (auto dot = text.rfind('.'); dot != std::string_view::npos) text = text.substr(0, dot);
  std::vector<std::string> out;
  std::string word;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool upperAfterLower = std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(text[i - 1]));
    if (!std::isalpha(c) || upperAfterLower) {
      if (!word.empty()) out.push_back(std::move(word));
      word.clear();
    }
    if (std::isalpha(c)) word += static_cast<char>(std::tolower(c));
  }
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

// How strongly a name says "the way back": a close, back, cancel, return or
// resume control is one; a pause control is one only where nothing else is
// (a battle's pause button stays shown under its open pause menu, where the
// key leaves the menu). "exit" is left out on purpose: a battle's exit gives
// the fight up.
enum class Way { None, Pause, Back };

Way wayOf(std::string_view text) {
  static constexpr std::array<std::string_view, 5> kBack = {"close", "back", "cancel", "return", "resume"};
  Way way = Way::None;
  for (const auto& w : wordsOf(text)) {
    for (auto k : kBack)
      if (w == k) return Way::Back;
    if (w == "pause") way = Way::Pause;
  }
  return way;
}

bool shown(const Node& n) {
  for (const Node* p = &n; p; p = p->getParent())
    if (!p->isVisible()) return false;
  return n.isRunning() && !n.isPaused();
}

Way wayBackOf(Widget& w) {
  // The back arrow's touches land on its enlarged area.
  if (dynamic_cast<PanelBackButton*>(w.getParent())) return Way::Back;
  auto* button = dynamic_cast<engine::ui::Button*>(&w);
  if (!button) return Way::None;
  return std::max(wayOf(button->getName()), wayOf(button->getNormalTexture().name));
}

void press(Widget& w) {
  auto keep = w.ptr();  // the press may close what holds it
  w.simulateTouch(TouchEventType::Began);
  w.simulateTouch(TouchEventType::Ended);
}

bool coversScreen(const Node& n) {
  const engine::Size s = n.getContentSize();
  const engine::Rect box = n.nodeToWorldTransform().applyRect(engine::Rect(0, 0, s.width, s.height));
  const engine::Size screen = screenSize();
  return box.size.width * box.size.height >= 0.9f * screen.width * screen.height;
}

}  // namespace

bool pressWayBack(Node& scene) {
  std::shared_ptr<Node> pause;
  for (engine::TouchListener* l : engine::TouchDispatcher::listenersInPriorityOrder(&scene)) {
    Node* n = l->owner();
    if (!n || !l->enabled || !shown(*n)) continue;
    auto* w = dynamic_cast<Widget*>(n);
    if (w && (!w->isTouchEnabled() || !w->isEnabled())) continue;
    const Way way = w ? wayBackOf(*w) : Way::None;
    if (way == Way::Back) {
      press(*w);
      return true;
    }
    if (way == Way::Pause && !pause) pause = w->ptr();
    if (l->swallowTouches && coversScreen(*n)) break;
  }
  if (!pause) return false;
  press(static_cast<Widget&>(*pause));
  return true;
}

}  // namespace orv::app
