#pragma once
// Small battles for the tests: walkers in line-up slots, a fixed step.
#include <initializer_list>

#include "app/battle/BSBattle.h"

namespace orv::app::battle::test {

inline UnitBattleData walkerRecord(int id, int fmtIdx, double speed = 120) {
  UnitBattleData u;
  u.ID = id;
  u.Lvl = 1;
  u.Star = 1;
  u.Color = 1;
  u.FmtIdx = fmtIdx;
  u.Attr2.HP = 1000;
  u.Attr2.MvSpeed = speed;
  return u;
}

// Side 1 (PlayerID 1001) and side 2 (PlayerID 0) with walkers in the given slots.
inline BattleSetup walkerSetup(std::initializer_list<int> side1Slots, std::initializer_list<int> side2Slots,
                               BattleSeeds seeds = {11, 22}) {
  BattleSetup s;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  int id = 1;
  for (int slot : side1Slots) s.side1.HeroIf.push_back(walkerRecord(id++, slot));
  for (int slot : side2Slots) s.side2.HeroIf.push_back(walkerRecord(10000 + id++, slot));
  s.params.PvpType = EPVP_PVEIns;
  s.params.insID = {101, 1};
  s.seeds = seeds;
  return s;
}

// One low barrier over `rows` rows of a column, starting at `startRow`.
inline FieldSceneLayout lowBarrier(int column, int startRow = 2, int rows = 3) {
  FieldSceneLayout f;
  f.slots[0] = FieldSlot{1, FK_LowerBar, startRow, column, rows, 1};
  return f;
}

}  // namespace orv::app::battle::test
