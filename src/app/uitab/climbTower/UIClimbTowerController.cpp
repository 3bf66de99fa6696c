#include "app/uitab/climbTower/UIClimbTowerController.h"

#include "app/uitab/climbTower/ClimbTowerNetwork.h"
#include "app/uitab/climbTower/tower/TowerMainController.h"

namespace orv::app {

UIClimbTowerController::UIClimbTowerController() = default;
UIClimbTowerController::~UIClimbTowerController() = default;
void UIClimbTowerController::onEnter() {}
void UIClimbTowerController::onExit() {}
void UIClimbTowerController::onUpdate(double) {}
void UIClimbTowerController::onResume() {}
void UIClimbTowerController::showInfoPanel(const std::string&, std::function<void()>) {}
void UIClimbTowerController::close() {}
std::weak_ptr<UIClimbTowerController> UIClimbTowerController::weakSelf() {
  return std::static_pointer_cast<UIClimbTowerController>(shared_from_this());
}

}  // namespace orv::app
