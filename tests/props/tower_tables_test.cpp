// The climb tower's tables over the shipped files: the floors' rewards at a
// player's level (shown rounded), the secret-area cards' texts and the
// rules that read the tower tables with the instance and VIP tables, each
// against a staged copy that breaks one of them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "StagedTables.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/TableRegistry.h"
#include "app/props/TowerTableRules.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/instanceprop.h"
#include "app/props/towerbaseprop.h"
#include "app/props/towerlayerprop.h"
#include "app/props/towersanumprop.h"
#include "app/props/towersaprop.h"
#include "app/props/vipnumprop.h"
#include "support/TempDir.h"

namespace orv::app::props::tower_tables_test {
namespace {

using nlohmann::json;
using staged_tables::rowOf;
using staged_tables::shippedDoc;
using staged_tables::stagedFaults;

// The row count is asserted first because rows 12 and 15 are dereferenced further down without a
// null check, and a failed ASSERT ends the test there.
TEST(TowerTables, FloorCoinsFollowThePlayersLevelAndShowRounded) {
  const TowerLayerProp& t = towerlayerprop();
  ASSERT_EQ(t.rowCount(), 15u);
  // The formula's double for level 11 on floor 5 falls just short of 7700.
  const std::optional<double> raw = t.encCoin(5, 11);
  ASSERT_TRUE(raw);
  // This pins that the raw value really lies below 7700, so the next check can pass only by
  // rounding: cutting off the fraction would give 7699.
  EXPECT_LT(*raw, 7700.0);
  EXPECT_EQ(t.coinsShown(5, 11), 7700);
  struct Case {
    int floor, level;
    int64_t coins;
  };
  // The cases take both ends of the tower and levels between: floor 4 at level 33 gives 22275,
  // which is 675 a level, while floor 1 gives 500 a level at both 1 and 50.
  for (const Case& c :
       {Case{1, 50, 25000}, Case{15, 50, 200000}, Case{1, 1, 500}, Case{4, 33, 22275}, Case{12, 80, 100000}})
    EXPECT_EQ(t.coinsShown(c.floor, c.level), c.coins) << c.floor << "/" << c.level;
  // Floors 0 and 16 lie one step outside each end of 1 to 15, and both must give a result that
  // tests false.
  EXPECT_FALSE(t.coinsShown(0, 50));
  EXPECT_FALSE(t.coinsShown(16, 50));
  EXPECT_EQ(t.getProp(15)->BoxType, 3);
  EXPECT_EQ(t.getProp(12)->EncSunMny, 200);

  ASSERT_TRUE(towerbaseprop().row());
  // The sweep limit has to stay below the top floor; the staged case that sets it to 15 is refused
  // with a range of 1 to 14.
  EXPECT_EQ(towerbaseprop().row()->MaxHookLayer, 12);
  EXPECT_EQ(towersanumprop().getProp(3)->Rate, 60);
}

// Walks the kinds from 1 to kKinds and asserts each row before reading it, as a missing row would
// be a null dereference.
TEST(TowerTables, EveryKindHasACardAndTheActingKindsADescription) {
  const TowerSaProp& t = towersaprop();
  for (int kind = 1; kind <= TowerSaProp::kKinds; ++kind) {
    const TowerSaRow* row = t.getProp(kind);
    ASSERT_TRUE(row) << kind;
    EXPECT_EQ(row->SecretAreaType, kind);
    EXPECT_FALSE(t.nameOf(kind, "cn").empty());
    EXPECT_FALSE(t.nameOf(kind, "en").empty());
    // The comparison holds both ways: a kind up to kLastFightType must have no description, and a
    // later kind must have one.
    EXPECT_EQ(row->SecretAreaDesc.cn.empty(), kind <= TowerSaProp::kLastFightType) << kind;
  }
  // A kind outside the cards gives an empty name, not a failure.
  EXPECT_EQ(t.nameOf(10, "en"), "");
  // One description is told as coloured runs, both languages alike.
  int runs = 0;
  for (int kind = 6; kind <= 9; ++kind)
    if (t.getProp(kind)->SecretAreaDesc.cn.isRuns()) {
      ++runs;
      EXPECT_TRUE(t.getProp(kind)->SecretAreaDesc.en.isRuns());
      EXPECT_EQ(t.getProp(kind)->SecretAreaDesc.en.runs.front().color, 1);
    }
  // The staged colour case further down edits the second run of kind 8's description, so it relies
  // on that text staying in runs.
  EXPECT_EQ(runs, 1);
}

// Rows are looked up by instance ID and SID together. The ID is TOWER_INS_ID plus the floor: the
// fault texts below give floor 4 as 31005 and floor 15 as 31016. The two static_asserts stop the
// build if the constants drift apart.
TEST(TowerTables, EveryDealtFightHasItsInstanceRow) {
  static_assert(luaDefine::TOWER_PLAYER_INS_ID == TOWER_PLAYER_INS_ID);
  static_assert(luaDefine::TOWER_SECRET_TYPE_AVG == 4);
  const InstanceProp& ins = instanceprop();
  int lastLevel = 0;
  for (int f = 1; f <= 15; ++f) {
    // Floors 1 to 14 are looked up with SID 11, the top floor with SID 51. The assert on floor 15
    // also covers the boss row, which is dereferenced after the loop without a check of its own.
    const InstanceRow* guards = ins.getProp(TOWER_INS_ID + f, f == 15 ? 51 : 11);
    ASSERT_TRUE(guards) << f;
    // The comparison is strict, so two neighbouring floors of equal level fail too; starting from
    // 0 makes floor 1 need a level of at least 1.
    EXPECT_GT(guards->MonsterLvl, lastLevel) << "levels rise with the floor";
    lastLevel = guards->MonsterLvl;
  }
  const InstanceRow* boss = ins.getProp(TOWER_INS_ID + 15, 51);
  bool bossFlag = false;
  // One flagged monster in any of the entries is enough, since the flag is carried through the
  // whole loop.
  for (const MonsterWaveEntry& m : ins.getInsMonsterInfo(boss->ID, boss->SID)) bossFlag = bossFlag || m.Boss;
  EXPECT_TRUE(bossFlag);
  EXPECT_GT(ins.getProp(TOWER_INS_ID + 7, 31)->MonsterColor, ins.getProp(TOWER_INS_ID + 7, 11)->MonsterColor);
  EXPECT_TRUE(ins.getProp(luaDefine::TOWER_PLAYER_INS_ID, 0));
}

// Removes the first row whose leading cells match. A negative key2 means the table has a single
// key; 0 cannot serve for that, because the adventurer-team row really has SID 0. When no row
// matches, the helper records a failure, so a case with a wrong key does not go on unnoticed with
// an unedited table.
void eraseRow(json& doc, int key1, int key2 = -1) {
  auto& rows = doc["rows"];
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i][0] == key1 && (key2 < 0 || rows[i][1] == key2)) {
      rows.erase(i);
      // Leaving at once matters, as the erase shifts the later rows down and the index would skip
      // one.
      return;
    }
  ADD_FAILURE() << key1 << "/" << key2;
}

// The shipped tables must give no fault before any copy is broken; comparing the joined texts with
// an empty string prints every fault when they do.
TEST(TowerTables, TheChecksHoldOnTheShippedTablesAndRefuseEachBreak) {
  std::string shipped;
  for (const LoadError& e : checkAllTableFiles()) shipped += e.describe() + "\n";
  EXPECT_EQ(shipped, "");
  struct Case {
    const char* name;
    const char* table;
    // A plain function pointer takes only lambdas without captures, so an edit can use constants
    // but no local variables.
    void (*edit)(json&);
    const char* fault;
  };
  // Direct indexes count from 0: swapping rows 2 and 3 puts floor 4 where floor 3 belongs, hence
  // "expected floor 3 here". The rates case sets row 2 to 50 beside row 3's 60, which is 110 and
  // over the whole before the other rates count.
  const Case cases[] = {
      {"a floor missing", "towerlayerprop", [](json& d) { eraseRow(d, 9); }, "expected floor 9 here"},
      {"floors out of order", "towerlayerprop", [](json& d) { std::swap(d["rows"][2], d["rows"][3]); },
       "expected floor 3 here"},
      {"a sixteenth floor", "towerlayerprop",
       [](json& d) {
         // Floor 16 follows 15 in sequence, so the order rule has nothing to refuse and the upper
         // bound is what gets tested.
         d["rows"].push_back({16, 1, 1, 0, 1});
       },
       "a tower floor"},
      {"coins with no number", "towerlayerprop", [](json& d) { rowOf(d, 2)[4] = "return level < 0"; }, "EncCoin"},
      {"a fourth box look", "towerlayerprop", [](json& d) { rowOf(d, 6)[1] = 4; }, "expected a box look of 1 to 3"},
      {"a sweep up to the top", "towerbaseprop", [](json& d) { rowOf(d, 1)[1] = 15; }, "expected a floor of 1 to 14"},
      {"the settings row missing", "towerbaseprop", [](json& d) { d["rows"] = json::array(); },
       "expected the settings row"},
      {"rates above the whole", "towersanumprop", [](json& d) { rowOf(d, 2)[1] = 50; }, "add up to at most 100"},
      {"a kind without a row", "towersaprop", [](json& d) { eraseRow(d, 7); }, "kind 7 missing"},
      {"a portal without English", "towersaprop", [](json& d) { rowOf(d, 6)[5] = ""; },
       "expected a description in both languages"},
      {"a run of an unknown colour", "towersaprop", [](json& d) { rowOf(d, 8)[4][1]["color"] = 9; },
       "\"color\" expected 1 (white) to 4"},
      {"a title missing", "towersaprop", [](json& d) { rowOf(d, 2)[3] = ""; }, "expected a title in both languages"},
      {"a dealt code without a fight", "instanceprop", [](json& d) { eraseRow(d, TOWER_INS_ID + 4, 21); },
       "ID 31005, SID 21"},
      {"the boss without a fight", "instanceprop", [](json& d) { eraseRow(d, TOWER_INS_ID + 15, 51); },
       "ID 31016, SID 51"},
      {"a fight without a background", "instanceprop",
       [](json& d) { rowOf(d, TOWER_INS_ID + 2, 31)[11] = json::array(); }, "expected a battle background"},
      {"a fight without monsters", "instanceprop",
       [](json& d) {
         rowOf(d, TOWER_INS_ID + 14, 12)[3] = {{"fmt", json::array()}, {"timing", json::array()}};
       },
       "expected the floor's monsters"},
      {"no adventurer fight", "instanceprop", [](json& d) { eraseRow(d, luaDefine::TOWER_PLAYER_INS_ID, 0); },
       "expected the adventurer-team instance row"},
      {"fewer resets at a higher VIP", "vipnumprop", [](json& d) { rowOf(d, EVF_TowerReset, 10)[2] = 1; },
       "FuncKind 7, VipLvl 10"},
      {"no reset without VIP", "vipnumprop", [](json& d) { rowOf(d, EVF_TowerReset, 0)[2] = 0; },
       "expected at least one tower reset a day at VIP 0"},
      {"a VIP level without resets", "vipnumprop", [](json& d) { eraseRow(d, EVF_TowerReset, 0); },
       "expected the tower resets of VIP 0"},
      {"the sweep dearer again after free", "vipnumprop", [](json& d) { rowOf(d, EVF_TowerHookCostGold, 14)[2] = 5; },
       "expected the sweep free from VIP 12 on, found a price at VIP 14"},
      {"the sweep dearer at a higher VIP", "vipnumprop", [](json& d) { rowOf(d, EVF_TowerHookCostGold, 9)[2] = 45; },
       "at VIP 9, never above the VIP level below"},
      {"the sweep never free", "vipnumprop",
       [](json& d) {
         // All four levels need a price. With only 12 to 14 raised, VIP 15 would still be free,
         // and a level from which the sweep is free would exist.
         for (int v = 12; v <= 15; ++v) rowOf(d, EVF_TowerHookCostGold, v)[2] = 10;
       },
       "expected a VIP level from which the sweep is free"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy of the shipped table, so the breaks never add up.
    json doc = shippedDoc(c.table);
    c.edit(doc);
    const std::string faults = stagedFaults(c.table, doc);
    // The expected text only has to occur among the faults, as one edit may raise several; an edit
    // that raises none leaves nothing to find and fails.
    EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
  }
}

}  // namespace
}  // namespace orv::app::props::tower_tables_test
