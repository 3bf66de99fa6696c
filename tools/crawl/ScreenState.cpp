#include "crawl/ScreenState.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <typeinfo>

#include "app/ScenesM.h"
#include "app/ScreenLayer.h"
#include "app/UIControl.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/head/UIHeadController.h"
#include "crawl/Controls.h"
#include "engine/core/Node.h"
#include "engine/input/TouchListener.h"

namespace orv::crawl {

std::string ScreenState::key() const {
  std::string out = scene.empty() ? "?" : scene;
  out += " |";
  const char* sep = " ";
  for (size_t i = 0; i < screens.size(); ++i) {
    out += sep + screens[i];
    sep = " > ";
    if (i >= withIt.size() || withIt[i].empty()) continue;
    out += " (";
    for (size_t k = 0; k < withIt[i].size(); ++k) out += (k ? ", " : "") + withIt[i][k];
    out += ")";
  }
  if (!modal.empty()) out += " | " + modal;
  return out;
}

std::string ScreenState::top() const { return modal.empty() ? topScreen() : modal; }

std::string ScreenState::topScreen() const {
  if (screens.empty()) return scene;
  // The newest screen of the top layer that is no bar: a screen opened on
  // the city's own layer (a stage's preparation) is what a person sees.
  static const std::set<std::string> kBars = {app::menu_bar::kResName, app::menu_bar::kMainName,
                                              app::menu_bar::kChatName, app::UIHeadController::kScreenName};
  if (withIt.size() == screens.size())
    for (auto it = withIt.back().rbegin(); it != withIt.back().rend(); ++it)
      if (!kBars.count(*it)) return *it;
  return screens.back();
}

bool ScreenState::hasScreen(const std::string& name) const {
  for (const auto& s : screens)
    if (s == name) return true;
  for (const auto& group : withIt)
    for (const auto& s : group)
      if (s == name) return true;
  return false;
}

std::string className(const void*, const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string out = status == 0 && name ? name.get() : type.name();
  if (auto colons = out.rfind("::"); colons != std::string::npos) out = out.substr(colons + 2);
  return out;
}

namespace {

// Whether a node, or one under it, takes touches where it is shown.
bool takesTouches(const engine::Node& n) {
  if (!n.isVisible()) return false;
  if (auto* l = n.getTouchListener(); l && l->enabled) return true;
  for (const auto& c : n.getChildren())
    if (takesTouches(*c)) return true;
  return false;
}

// Whether a node keeps a finger off most of the screen: it takes the touch
// at the middle and at three of the four corners.
bool veils(engine::Node& n) {
  static const engine::Vec2 kCorners[] = {{8, 8}, {kScreenW - 8, 8}, {8, kScreenH - 8}, {kScreenW - 8, kScreenH - 8}};
  if (!takesTouchAt(n, {kScreenW / 2, kScreenH / 2})) return false;
  int corners = 0;
  for (const auto& p : kCorners) corners += takesTouchAt(n, p) ? 1 : 0;
  return corners >= 3;
}

bool isScreenLayout(const engine::Node& n) {
  for (const auto& c : n.getChildren())
    if (dynamic_cast<app::UIControl*>(c.get())) return true;
  return false;
}

}  // namespace

const engine::Node* popupNode(engine::Node& scene) {
  const auto& kids = scene.getChildren();
  std::ptrdiff_t lastLayer = -1;
  for (size_t i = 0; i < kids.size(); ++i)
    if (dynamic_cast<app::ScreenLayer*>(kids[i].get()) && kids[i]->isVisible()) lastLayer = static_cast<std::ptrdiff_t>(i);
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(kids.size()) - 1; i > lastLayer; --i) {
    const engine::Node& k = *kids[static_cast<size_t>(i)];
    if (!dynamic_cast<const app::ScreenLayer*>(&k) && takesTouches(k)) return &k;
  }
  if (lastLayer < 0) return nullptr;
  // On the layer, a pop-up lies over its screens and keeps the screen
  // beneath from a finger (a veil): a part the screen adds to its layer (a
  // side panel) is the screen's own.
  const auto& onLayer = kids[static_cast<size_t>(lastLayer)]->getChildren();
  for (auto it = onLayer.rbegin(); it != onLayer.rend(); ++it) {
    if (isScreenLayout(**it)) break;
    if (takesTouches(**it) && veils(**it)) return it->get();
  }
  return nullptr;
}

ScreenState currentState(engine::Node& scene) {
  ScreenState s;
  if (app::ScenesM) {
    if (const auto& name = app::ScenesM->lastSceneName()) s.scene = *name;
    // Screens grouped by their layer, a layer under the screen that heads it.
    std::vector<const app::ScreenLayer*> layers;
    for (const auto& real : app::ScenesM->openScreens()) {
      auto ui = app::ScenesM->screenOf(real);
      if (!ui) continue;
      const app::ScreenLayer* layer = ui->getLayer().get();
      auto at = std::find(layers.begin(), layers.end(), layer);
      const std::string name = app::Scenes::screenNameOf(real);
      if (at == layers.end()) {
        layers.push_back(layer);
        s.screens.push_back(name);
        s.withIt.emplace_back();
      } else {
        s.withIt[static_cast<size_t>(at - layers.begin())].push_back(name);
      }
    }
  }
  // A pop-up is what lies over the newest screen and takes touches: a node
  // on the scene above the top screen layer (a dialog, a prompt, the
  // spinner), or one on that layer above its screens.
  if (const engine::Node* popup = popupNode(scene)) {
    s.modal = className(popup, typeid(*popup));
    // A plain layer or panel says little: its place names it.
    static const char* const kPlain[] = {"Layer", "LayerColor", "Layout", "Widget", "Node", "ImageView"};
    for (const char* plain : kPlain)
      if (s.modal == plain) s.modal += "@" + nodePath(*popup);
  }
  return s;
}

}  // namespace orv::crawl
