#include "app/uitab/climbTower/tower/TowerMainController.h"

#include "app/uitab/climbTower/UIClimbTowerController.h"

namespace orv::app {

TowerMainController::TowerMainController(std::weak_ptr<UIClimbTowerController> fromClass, engine::ui::Layout* panelMain)
    : fromClass_(std::move(fromClass)), panelMain_(panelMain) {}
TowerMainController::~TowerMainController() = default;

std::shared_ptr<TowerMainController> TowerMainController::create(std::weak_ptr<UIClimbTowerController> fromClass,
                                                                 engine::ui::Layout* panelMain) {
  return std::shared_ptr<TowerMainController>(new TowerMainController(std::move(fromClass), panelMain));
}

void TowerMainController::onUpdate(double) {}
void TowerMainController::onResume() {}
void TowerMainController::onExit() {}
void TowerMainController::onSecretClick(int) {}
void TowerMainController::onBoxClick(int) {}
void TowerMainController::onSecretBack(const TowerSecretBackEvent&) {}
void TowerMainController::onSecretResult(int) {}
void TowerMainController::doBoxREQ(int) {}
void TowerMainController::doReset() {}
void TowerMainController::onSecretCheckBack(const nlohmann::json&) {}
void TowerMainController::onBoxREQBack(const nlohmann::json&) {}
void TowerMainController::onBoxBack(const nlohmann::json&) {}
void TowerMainController::onTowerStartBattle(const nlohmann::json&) {}
void TowerMainController::onTowerBattleResult(const nlohmann::json&) {}
UIClimbTowerController* TowerMainController::fromClass() const { return fromClass_.lock().get(); }
void TowerMainController::showInfoPanel(const std::string&, std::function<void()>) {}

}  // namespace orv::app
