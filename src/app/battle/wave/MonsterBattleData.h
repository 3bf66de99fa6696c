#pragma once
// The battle records of monsters: a monster of the monster table at a level,
// colour and star; the wave and line-up monsters of an instance; its guest
// unit; and the whole monster side of an instance.
#include <optional>

#include "app/battle/BattleEntry.h"
#include "app/battle/BattleRecords.h"
#include "app/props/core/MonsterCfgRecord.h"

namespace orv::app::props {
struct InstanceRow;
}

namespace orv::app::battle {

namespace monster {
// The record of monster `id` at that level, colour and star, or nothing when
// the monster table has no row for it. Its numbers grow with the level and
// are scaled by the colour's rate.
std::optional<UnitBattleData> getBattleData(int id, int lvl, int color, int star);
}  // namespace monster

namespace instance {
// The instance row as a battle entry reads it.
InstanceRecord toRecord(const props::InstanceRow& row);
// One wave or line-up monster with that BIdx, or nothing when the monster is
// not configured.
std::optional<UnitBattleData> getMonsterData(const props::MonsterWaveEntry& entry, int BIdx, int lvl, int color,
                                             int star);
// The instance's guest unit at the player's level, or nothing.
std::optional<UnitBattleData> getNpcBattleData(int ID, int SID, int playerLevel);
// The monster side of an instance (PlayerID 0): its line-up, numbered 1, 2,
// ... in list order; nothing when the instance has no row.
std::optional<SideBattleData> getBattleData(int ID, int SID);
}  // namespace instance

}  // namespace orv::app::battle
