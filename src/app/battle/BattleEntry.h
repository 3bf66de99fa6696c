#pragma once
// What a battle is entered with beside the two sides: the instance row the
// units read, the tutorial's values, the boss list, the local player's level
// and whether the battle screen is open, and the endless-wave flag. All of it
// is kept in the battle record, so a replay sees the same inputs.
#include <optional>
#include <vector>

#include "app/battle/BattleRecords.h"

namespace orv::app::battle {

// The instance row as the battle reads it; absent columns take their
// defaults where they are read.
struct InstanceRecord {
  std::optional<double> MaxBattleTime;  // 300 s when absent
  MsgData MonsterCfg = MsgData::object();  // {fmt, timing}: the waves read it
  std::optional<int> BirthNum;             // 2 when absent
  std::optional<double> MonsterNormalAGetMP;
  std::optional<double> MonsterPassiveAGetMP;
  // Level, colour and star of every wave monster.
  int MonsterLvl = 1;
  int MonsterColor = 10;
  int MonsterStar = 1;

  double maxBattleTime() const { return MaxBattleTime.value_or(300); }
  int birthNum() const { return BirthNum.value_or(2); }
};

// The tutorial's values (BattleGuide_*). HaveGuide and the three starting
// energies are set before the battle; OverFlag is set by the side that ends
// a tutorial battle and cleared by the battle screen when it opens.
struct BattleGuideValues {
  bool HaveGuide = false;
  bool OverFlag = false;
  double InitMyMP = 0;
  double InitEnemyMP = 0;
  double InitBossMP = 0;
};

struct BattleEntry {
  InstanceRecord instance;
  BattleGuideValues guide;
  std::vector<int> bossIdxLst;  // BIdx of the other side's bosses
  int playerLvl = 1;            // the local player's level (halo values)
  bool playerInBattle = true;   // the battle screen is open (resumeBattle)
  bool unlimitMonsterFlag = false;
};

std::optional<BattleEntry> readBattleEntry(const MsgData& v, FieldReader& r);
MsgData toJson(const BattleEntry& e);

}  // namespace orv::app::battle
