#include "app/uitab/climbTower/btns/TowerBtnsController.h"

namespace orv::app {

std::shared_ptr<TowerBtnsController> TowerBtnsController::create(Host host) {
  return std::make_shared<TowerBtnsController>(std::move(host));
}
TowerBtnsController::TowerBtnsController(Host host) : host_(std::move(host)) {}
TowerBtnsController::~TowerBtnsController() = default;
int64_t TowerBtnsController::getAllResetTimes() const { return 0; }
int64_t TowerBtnsController::resetsLeft() const { return 0; }
void TowerBtnsController::showResetNum() {}
void TowerBtnsController::onBtnClick(engine::ui::Widget&) {}
void TowerBtnsController::showRule() {}
void TowerBtnsController::onExchange() {}
void TowerBtnsController::onResetClick() {}
void TowerBtnsController::onUIMsgConfirmBack() {}
void TowerBtnsController::onResetCheckBack(const nlohmann::json&) {}
void TowerBtnsController::doSweep() {}
void TowerBtnsController::setSweepBtnTexture(int) {}
void TowerBtnsController::build() {}
void TowerBtnsController::wire() {}
void TowerBtnsController::toast(const std::string&) const {}
void TowerBtnsController::sendSweep() {}
void TowerBtnsController::saveLineUpAfterReset() {}

}  // namespace orv::app
