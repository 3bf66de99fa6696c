#include "app/uitab/climbTower/ClimbTowerNetwork.h"

namespace orv::app {

ClimbTowerNetwork::ClimbTowerNetwork(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
ClimbTowerNetwork::~ClimbTowerNetwork() = default;
void ClimbTowerNetwork::sendMsg(TowerRequest) {}
void ClimbTowerNetwork::onExit() { exited_ = true; }
int ClimbTowerNetwork::requestOf(int) { return 0; }

}  // namespace orv::app
