#include "app/uitab/privateShop/uiPrivateShopController.h"

#include "app/models/privateShop/priShopM.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/privateShop/KeyList.h"

namespace orv::app::priShop {

uiPrivateShopController::uiPrivateShopController(std::optional<int> shopType)
    : cType_(shopType.value_or(SHOP_MYSTERY)) {}
uiPrivateShopController::~uiPrivateShopController() = default;

void uiPrivateShopController::onEnter() {}
void uiPrivateShopController::onExit() {}
void uiPrivateShopController::selectShop(int) {}
void uiPrivateShopController::initItems_() {}
void uiPrivateShopController::initBottom_() {}
void uiPrivateShopController::gotoBreakdown() {}
void uiPrivateShopController::doExit() {}
void uiPrivateShopController::showMes_(int) {}
void uiPrivateShopController::showInfoPanel(const std::string&) {}
void uiPrivateShopController::hideRecordMarker() {}
bool uiPrivateShopController::recordMarkerShown() const { return false; }
void uiPrivateShopController::refreshHeroChip() {}
ShopGridModel* uiPrivateShopController::modelOf(int) { return nullptr; }
engine::ui::Widget* uiPrivateShopController::background() const { return nullptr; }
engine::ui::Widget* uiPrivateShopController::bottomPanel() const { return nullptr; }
engine::ui::Widget* uiPrivateShopController::goodsPanel() const { return nullptr; }
ScreenLayerPtr uiPrivateShopController::layer() const { return nullptr; }
std::weak_ptr<uiPrivateShopController> uiPrivateShopController::weakSelf() {
  return std::static_pointer_cast<uiPrivateShopController>(shared_from_this());
}
bool uiPrivateShopController::stayTimerRunning() const { return false; }
bool uiPrivateShopController::pollRunning() const { return false; }
bool uiPrivateShopController::bottomRebuildPending() const { return false; }

std::shared_ptr<uiPrivateShopController> shopScreenOf(const std::weak_ptr<UIControl>& uiC) {
  return shopScreenOf(uiC.lock().get());
}
std::shared_ptr<uiPrivateShopController> shopScreenOf(const UIControl* uiC) {
  if (!uiC) return nullptr;
  return std::dynamic_pointer_cast<uiPrivateShopController>(uiC->controllerPtr());
}

}  // namespace orv::app::priShop
