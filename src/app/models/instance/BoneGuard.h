#pragma once
// The protected unit of a bone-line stage: the campaign adds it to the
// player's side before the battle, and the battle is lost when it dies.
#include "app/battle/BattleRecords.h"

namespace orv::app {

inline constexpr int kBoneGuardMonsterId = 10028;

namespace insM {
// In a bone stage side 1 takes a unit whose death loses the battle; elsewhere
// nothing changes. The enemy side is not used.
void moduleChangeBData(battle::SideBattleData& myData, battle::SideBattleData& enemyData, const battle::InsKey& insID,
                       int playerLevel);
}  // namespace insM

}  // namespace orv::app
