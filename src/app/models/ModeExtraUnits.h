#pragma once
// The extra units two modes add to a battle: the escorted cart of an escort
// robbery and the protected unit of a bone instance. The escort and the
// campaign models replace these with their own.
#include "app/battle/BattleRecords.h"

namespace orv::app {

inline constexpr int kBoneGuardMonsterId = 10028;

namespace escortM {
// Side 2 becomes the caravan's side (PlayerID 0) and takes its guard, a
// boss, at the robbery target's grade and level (EscortM).
void moduleChangeBData(battle::SideBattleData& myData, battle::SideBattleData& enemyData, const battle::InsKey& insID);
}  // namespace escortM

namespace insM {
// In a bone instance side 1 takes a unit whose death loses the battle;
// elsewhere nothing changes.
void moduleChangeBData(battle::SideBattleData& myData, battle::SideBattleData& enemyData, const battle::InsKey& insID,
                       int playerLevel);
}  // namespace insM

}  // namespace orv::app
