/*
 * Starts a practice battle against the side held by the friend model, after checking that both
 * sides can fight.
 */
#include "app/FriendPractice.h"

#include "app/BattleM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/models/FmtM.h"
#include "app/models/friend/FriendM.h"
#include "base/Log.h"

namespace orv::app {

bool startFriendPractice() {
  const battle::SideBattleData* friendSide = friendM ? friendM->getPvpData() : nullptr;
  if (!friendSide || !FmtM || !BattleM) {
    logError("friendly challenge: no friend's side to fight; nothing starts");
    return false;
  }
  LineUp lineUp = FmtM->getFriendPK();
  // An empty practice line-up falls back to the main one. The choice is stored as the fight
  // line-up before the battle data is read.
  if (lineUp.allEmpty()) lineUp = FmtM->getNormal();
  FmtM->setFight(lineUp);
  auto mine = FmtM->getBattleData(LINEUP_TYPE_FRIENDPK);
  // Battle data may exist and still hold no heroes, so both cases are refused.
  if (!mine || mine->HeroIf.empty()) {
    logError("friendly challenge: the line-up holds no heroes; nothing starts");
    return false;
  }
  battle::BattleParams params;
  params.PvpType = EPVP_Study;
  params.insID = {FRIEND_CHLG_INS_ID, 0};
  params.encItemData = "";
  BattleM->battle(std::move(*mine), *friendSide, std::move(params));
  return true;
}

}  // namespace orv::app
