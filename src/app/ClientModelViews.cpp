/*
 * Passes the models' requests on to the level-up panels and the global notices, skipping a service
 * that is not installed.
 */
#include "app/ClientModelViews.h"

#include "app/GlobalRegMsgM.h"
#include "app/ObjNotificationM.h"
#include "app/uitab/common/powerUp.h"

namespace orv::app {

bool ClientModelViews::showLevelUp(const LevelUpInfo& info, std::function<void()> closed) {
  return levelUp_.show(info, std::move(closed));
}

// Without ObjNotificationM no listener is added at all, since initEventListener returns early too.
void ClientModelViews::listenForGame() {
  if (GlobalRegMsgM) GlobalRegMsgM->initEventListener();
  if (ObjNotificationM) listenForPowerGains(*ObjNotificationM);
}

void ClientModelViews::clearGame() {
  if (GlobalRegMsgM) GlobalRegMsgM->clear();
}

void ClientModelViews::checkBattleSpeedOpen() {
  if (GlobalRegMsgM) GlobalRegMsgM->checkBattleSpeedOpen();
}

}  // namespace orv::app
