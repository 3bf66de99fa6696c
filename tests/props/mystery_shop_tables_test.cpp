// The mystery shop's tables: the constants, the refresh price steps of both
// shops, the monster team's colour and star bands by level and its line-up.
#include <gtest/gtest.h>

#include "app/props/mysteryshopbaseprop.h"
#include "app/props/mysteryshopmonsterprop.h"

namespace orv::app::props {
namespace {

// getProp hands out the shop's one record without a key. The two discounts are compared as
// doubles. 0.6 and 0.8 both lie inside the range the loader accepts; the last test of this file
// shows 1.6 and 0 being refused.
TEST(MysteryShopTables, TheConstantsOfTheShop) {
  const MysteryShopBaseRow& row = mysteryshopbaseprop().getProp();
  EXPECT_EQ(row.StaySeconds, 1800);
  EXPECT_EQ(row.RevengeNum, 1);
  EXPECT_EQ(row.ChlgCostGold, 20);
  EXPECT_DOUBLE_EQ(row.Discnt, 0.6);
  EXPECT_DOUBLE_EQ(row.UnionDiscnt, 0.8);
  EXPECT_EQ(row.GetHeroChipPerHC, 30);
  EXPECT_EQ(row.EncCoinByHour, 500000);
  EXPECT_EQ(row.EncGlodByHour, 250);
}

TEST(MysteryShopTables, RefreshPricesStepAtEachBandsEdge) {
  struct Case {
    int n;
    double grid, branch;
  };
  // The two price lists step at different n, so the cases stand on both sides of each edge. The
  // grid price rises at 3, 5 and 10, the branch price at 2, 4, 7 and 11. At n = 4, for example,
  // the branch price doubles from 200 to 400 while the grid price stays at 100. The case of 500
  // shows that the last price holds with no further step.
  const Case cases[] = {{1, 50, 100},  {2, 50, 200},  {3, 100, 200}, {4, 100, 400},  {5, 200, 400},  {6, 200, 400},
                        {7, 200, 800}, {9, 200, 800}, {10, 400, 800}, {11, 400, 1000}, {500, 400, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(mysteryshopbaseprop().refreshCost(c.n), c.grid);
    EXPECT_EQ(mysteryshopbaseprop().heroChipRefreshCost(c.n), c.branch);
  }
}

// Colour and star are separate formulas over the level, and their bands differ in width. The
// colour changes every ten levels up to 81, while star 3 spans 21 to 40 and star 4 spans 41 to 70.
// Level 0 lies in no band and takes the closing values, 41 and 5, just as level 81 does.
TEST(MysteryShopTables, TheMonsterTeamsBandsByLevel) {
  const MysteryShopMonsterRow& row = mysteryshopmonsterprop().getProp();
  struct Case {
    int level;
    double color, star;
  };
  // 51 to 60 fall to the closing colour.
  const Case cases[] = {{1, 10, 1},  {10, 10, 1}, {11, 20, 2}, {20, 20, 2}, {21, 21, 3}, {30, 21, 3},
                        {31, 30, 3}, {40, 30, 3}, {41, 31, 4}, {50, 31, 4}, {51, 41, 4}, {60, 41, 4},
                        {61, 32, 4}, {70, 32, 4}, {71, 40, 5}, {80, 40, 5}, {81, 41, 5}, {0, 41, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(row.MonsterColor.at(c.level), c.color);
    EXPECT_EQ(row.MonsterStar.at(c.level), c.star);
    EXPECT_EQ(row.MonsterLvl.at(c.level), 0);
  }
  // The pointer and the two sizes are asserted, not merely expected, because the lines after them
  // dereference and index.
  ASSERT_TRUE(row.MonsterCfg);
  ASSERT_EQ(row.MonsterCfg->fmt.size(), 2u);
  EXPECT_EQ(row.MonsterCfg->fmt[0].ID, 10008);
  ASSERT_EQ(row.MonsterCfg->timing.size(), 3u);
  EXPECT_EQ(row.MonsterCfg->timing[0].AliveNum, 10001);
  EXPECT_TRUE(row.MonsterCfg->timing[0].Boss);
  EXPECT_EQ(row.MonsterCfg->timing[1].AliveSecond, 40);
  EXPECT_FALSE(row.MonsterCfg->timing[2].Boss);
}

TEST(MysteryShopTables, APriceFactorOutsideItsRangeIsALoadFault) {
  // Cells are matched to columns by position, so the row must keep the order of the column list.
  // Three cells are out of range at once: Discnt 1.6, UnionDiscnt 0 and EncGlodByHour -1.
  const char* text = R"({"table": "mysteryshopbaseprop", "keys": [], "columns": [
    {"name": "ID", "type": "int"}, {"name": "StaySeconds", "type": "int"}, {"name": "RobRate", "type": "int"},
    {"name": "ReturnRate", "type": "int"}, {"name": "RevengeNum", "type": "int"}, {"name": "ChlgCostGold", "type": "int"},
    {"name": "Discnt", "type": "number"}, {"name": "UnionDiscnt", "type": "number"},
    {"name": "GetHeroChipPerHC", "type": "int"}, {"name": "EncCoinByHour", "type": "int"},
    {"name": "EncGlodByHour", "type": "int"}, {"name": "RefreshCost", "type": "level", "arg": "n"},
    {"name": "HPShopfreshCost", "type": "level", "arg": "n"}],
    "rows": [[1, 1800, 70, 30, 1, 20, 1.6, 0, 30, 500000, -1, 50, 100]]})";
  auto loaded = MysteryShopBaseProp::load(text, "mysteryshopbaseprop.json");
  ASSERT_FALSE(loaded.ok());
  // The loader gathers the range faults of the row and reports them in column order instead of
  // stopping at the first.
  ASSERT_EQ(loaded.errors.size(), 3u);
  EXPECT_EQ(loaded.errors[0].column, "Discnt");
  EXPECT_EQ(loaded.errors[1].column, "UnionDiscnt");
  EXPECT_EQ(loaded.errors[2].column, "EncGlodByHour");
}

}  // namespace
}  // namespace orv::app::props
