#include "app/uitab/mine/minePlayerInfo/slotScreen.h"

#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/mine/compare/mineTeamView.h"
#include "base/Log.h"
#include "engine/core/Node.h"

namespace orv::app::mineUi {

namespace {

// Below the versus loadings (999999) and the toasts, above the dialogs.
constexpr int kSlotViewZ = 9999;

}  // namespace

std::shared_ptr<UIControl> slotScreenOf(const engine::Node* from) {
  for (const engine::Node* n = from; n; n = n->getParent())
    for (const auto& child : n->getChildren())
      if (auto screen = std::dynamic_pointer_cast<UIControl>(child)) return screen;
  return ScenesM ? ScenesM->getCurCCSUI() : nullptr;
}

void addSlotView(const std::shared_ptr<engine::Node>& view, const std::shared_ptr<UIControl>& screen) {
  if (!view) return;
  // A view whose time was already over closed while it was built.
  if (auto* team = dynamic_cast<mineTeamView*>(view.get()); team && team->isClosed()) return;
  if (auto layer = screen ? screen->getLayer() : nullptr) {
    layer->addChild(view, kSlotViewZ);
    return;
  }
  if (engine::Scene* scene = runningScene()) {
    scene->addChild(view, kSlotViewZ);
    return;
  }
  logError("mine slot: no screen and no running scene for the %s; it is not shown", view->typeName());
}

}  // namespace orv::app::mineUi
