/*
 * Answers whether a screen is the one the player faces right now. screenInFront() first tests the
 * plain state (loading, active layer, visibility, a touch under way) and then runs three searches:
 * the screens registered on the layer, the scene's children after it, and the layer's own children
 * on top of the screens. The searches use ScenesM without a check and rely on the one made there.
 * Nothing is remembered, so an answer holds only for the moment of asking.
 */
#include "app/uitab/maincity/services/CityFront.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/ScenesM.h"
#include "app/ScreenLayer.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/head/UIHeadController.h"
#include "engine/core/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/Widget.h"

namespace orv::app {

namespace {

// Whether a shown node, or one under it, would take a touch somewhere.
bool takesTouches(const engine::Node& n) {
  // A hidden node rules out its whole subtree, so an enabled listener below it doesn't count.
  if (!n.isVisible()) return false;
  if (auto* l = n.getTouchListener(); l && l->enabled) return true;
  return std::any_of(n.getChildren().begin(), n.getChildren().end(),
                     [](const engine::NodePtr& c) { return takesTouches(*c); });
}

// A pop-up on a screen layer: the kit's modal layer, or a shown widget that
// takes the touch at the middle of the screen.
bool veils(engine::Node& n) {
  if (!n.isVisible()) return false;
  // A modal settles the answer by itself: one that is closing no longer counts, and its children
  // are not searched.
  if (auto* modal = dynamic_cast<CenterLayout*>(&n)) return !modal->isClosing();
  auto* w = dynamic_cast<engine::ui::Widget*>(&n);
  const engine::Size screen = screenSize();
  if (w && w->isTouchEnabled() && w->isEnabled() && w->hitTest({screen.width / 2, screen.height / 2})) return true;
  return std::any_of(n.getChildren().begin(), n.getChildren().end(),
                     [](const engine::NodePtr& c) { return veils(*c); });
}

bool onlyItsBarsBesideIt(const UIControl& screen, const ScreenLayer& layer) {
  static const std::set<std::string> kBars = {menu_bar::kResName, menu_bar::kMainName, menu_bar::kChatName,
                                              UIHeadController::kScreenName};
  // Real names are reduced to screen names before the lookup in kBars, while the screen itself is
  // matched by its real name; a second instance of the same screen therefore counts as another
  // screen.
  for (const std::string& real : ScenesM->screensOnLayer(layer))
    if (real != screen.getRealName() && !kBars.count(Scenes::screenNameOf(real))) return false;
  return true;
}

bool nothingOverTheLayer(engine::Scene& scene, const ScreenLayer& layer) {
  const auto& kids = scene.getChildren();
  auto at = std::find_if(kids.begin(), kids.end(), [&](const engine::NodePtr& k) { return k.get() == &layer; });
  // A layer that is not a direct child of the scene can't be judged, so the answer is no.
  if (at == kids.end()) return false;
  // A screen layer above, shown or not, is a screen over this one.
  return std::none_of(std::next(at), kids.end(), [](const engine::NodePtr& k) {
    return dynamic_cast<const ScreenLayer*>(k.get()) || takesTouches(*k);
  });
}

bool noPopupOnTheLayer(const ScreenLayer& layer) {
  std::set<const engine::Node*> screens;
  for (const std::string& real : ScenesM->screensOnLayer(layer))
    if (auto ui = ScenesM->screenOf(real)) {
      // Both the screen and its widget are noted, because either may be the node that hangs on the
      // layer.
      screens.insert(ui.get());
      if (auto* w = ui->getWidget()) screens.insert(w);
    }
  const auto& kids = layer.getChildren();
  // Walks from the last child back and stops at the first one that belongs to a screen; what lies
  // beneath that is not over the topmost screen.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if (screens.count(it->get())) break;
    if (veils(**it)) return false;
  }
  return true;
}

}  // namespace

bool screenInFront(const UIControl& screen) {
  if (!ScenesM || ScenesM->loadingTab()) return false;
  auto layer = screen.getLayer();
  engine::Scene* scene = runningScene();
  if (!layer || !scene || ScenesM->activityLayer() != layer || !layer->isVisible()) return false;
  // A finger still down anywhere makes the answer no, even with nothing in front.
  if (auto* d = engine::Director::current(); d && d->touchDispatcher().anyTouchActive()) return false;
  return onlyItsBarsBesideIt(screen, *layer) && nothingOverTheLayer(*scene, *layer) && noPopupOnTheLayer(*layer);
}

}  // namespace orv::app
