#include "app/uitab/evil/uiEvilController.h"

#include "app/uitab/common/button/PanelBackButton.h"

namespace orv::app::evilUi {

uiEvilController::uiEvilController() = default;
uiEvilController::~uiEvilController() = default;

std::weak_ptr<uiEvilController> uiEvilController::weakSelf() {
  return std::static_pointer_cast<uiEvilController>(shared_from_this());
}

void uiEvilController::onEnter() {}
void uiEvilController::onExit() {}
void uiEvilController::doExit() {}
void uiEvilController::openPanel(const EvilPanelArgs&) {}
void uiEvilController::forgetPanel() {
  panel_.reset();
  closePanel_ = nullptr;
  panelTriPID_.reset();
}
void uiEvilController::openBuyBox() {}
void uiEvilController::openRules() {}
void uiEvilController::showInfoPanel(const std::string&) {}
std::string uiEvilController::counterText() const { return {}; }
std::string uiEvilController::counterOf() { return {}; }
ScreenLayerPtr uiEvilController::layer() const {
  auto c = uiCPtr();
  return c ? c->getLayer() : nullptr;
}
void uiEvilController::rebuildList() {}
void uiEvilController::redrawCounter() {}
void uiEvilController::onBattleResult(const nlohmann::json&) {}
void uiEvilController::buildWidgets() {}
void uiEvilController::addListeners() {}
void uiEvilController::dropRows() {}
void uiEvilController::countdown() {}
void uiEvilController::showFinishedNotice() {}

std::shared_ptr<uiEvilController> evilScreenOf(const std::weak_ptr<UIControl>& uiC) {
  return evilScreenOf(uiC.lock().get());
}
std::shared_ptr<uiEvilController> evilScreenOf(const UIControl* uiC) {
  if (!uiC) return nullptr;
  return std::dynamic_pointer_cast<uiEvilController>(uiC->controllerPtr());
}

}  // namespace orv::app::evilUi
