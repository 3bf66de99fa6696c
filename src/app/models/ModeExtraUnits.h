#pragma once
// The extra unit the escort mode adds to a battle: the escorted cart of an
// escort robbery (the bone line's guard is the campaign's, see
// instance/BoneGuard.h).
#include "app/battle/BattleRecords.h"

namespace orv::app {

namespace escortM {
// Side 2 becomes the caravan's side (PlayerID 0) and takes its guard, a
// boss, at the robbery target's grade and level (EscortM).
void moduleChangeBData(battle::SideBattleData& myData, battle::SideBattleData& enemyData, const battle::InsKey& insID);
}  // namespace escortM

}  // namespace orv::app
