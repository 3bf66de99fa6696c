// The arena's tables: the constant row with its two price formulas, the
// built-in opponents' factors, the daily rewards of each rank band at the
// edges of the bands, and the whole-table rule of the reward bands.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/props/arenabaseprop.h"
#include "app/props/arenanpcprop.h"
#include "app/props/arenarankenc.h"

namespace orv::app::props {
namespace {

// Pins the arena's loaded tables to exact values, then tries the rule for reward bands on small
// tables built in memory. The first two tests read through the shared accessors and compare single
// ranks and prices. The last two turn to checkArenaRankBands, which must find nothing in the
// loaded table and one fault in each broken set of rows. Those rows pass through rankEncFile and
// ArenaRankEnc::load first, and the load has to succeed, so a band fault is never mistaken for a
// parse fault.
TEST(ArenaTables, TheConstantRowAndItsPrices) {
  const ArenaBaseRow& row = arenabaseprop().getProp();
  EXPECT_EQ(row.ChlgFailCD, 600);
  EXPECT_EQ(row.ChlgNumPerBuy, 1);
  EXPECT_EQ(row.MaxChlgNumPerDay, 5);
  EXPECT_EQ(row.NoVipBuyNumPerDay, 5);
  EXPECT_EQ(row.RefreshChlgersCD, 1);
  EXPECT_EQ(row.MinPRank, 15);
  EXPECT_EQ(row.MaxPRank, 1000);
  EXPECT_EQ(row.MinNPCID, 4950);
  EXPECT_EQ(row.MaxNPCID, 5000);
  EXPECT_EQ(row.NPCGrowthTimePerDay, "2015-01-12 04:00:00");
  struct Price {
    int n;
    double buy;
  };
  // The counts sit on both sides of each price step: 2 and 3, 6 and 7, 12 and 13. A step moved by
  // one shows at once, and 40 shows the last price holding on. The reset price stays at 50
  // throughout.
  for (const Price p : {Price{1, 10}, Price{2, 10}, Price{3, 20}, Price{6, 20}, Price{7, 50}, Price{12, 50},
                        Price{13, 100}, Price{40, 100}}) {
    EXPECT_EQ(arenabaseprop().buyCostGold(p.n), std::optional<double>(p.buy)) << p.n;
    EXPECT_EQ(arenabaseprop().resetCDCostGold(p.n), std::optional<double>(50)) << p.n;
  }
}

TEST(ArenaTables, FactorsRewardsAndBandsAtTheEdges) {
  struct Case {
    int64_t rank;
    double factor;
    std::optional<ArenaRankReward> reward;
    std::optional<ArenaRankBand> band;
  };
  using R = ArenaRankReward;
  using B = ArenaRankBand;
  // Ranks 4 and 5 share the band 4 to 5 but earn 85000 and 80000 coins, so the reward depends on
  // the rank itself and not on the band alone. Ranks without a band still have a factor, which is
  // 1.
  const Case cases[] = {
      {0, 1, std::nullopt, std::nullopt},
      {1, 2.8, R{200000, 800, 1200}, B{1, 1}},
      {3, 2.8, R{100000, 500, 800}, B{3, 3}},
      {4, 2.5, R{85000, 400, 725}, B{4, 5}},
      {5, 2.5, R{80000, 350, 700}, B{4, 5}},
      {6, 2.5, R{75000, 340, 680}, B{6, 10}},
      {10, 2.5, R{55000, 300, 600}, B{6, 10}},
      {11, 2, R{50000, 250, 590}, B{11, 20}},
      {150, 1.6, R{25000, 100, 500}, B{101, 200}},
      {5000, 0.8, R{8000, 50, 100}, B{4001, 5000}},
      {5001, 1, R{7000, 45, 80}, B{5001, 7000}},
      {99999, 1, R{1000, 10, 10}, B{15001, 99999}},
      {100000, 1, std::nullopt, std::nullopt},
      {-1, 1, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    EXPECT_DOUBLE_EQ(arenanpcprop().getAddAttrTimes(c.rank), c.factor);
    const auto reward = arenarankenc().getEncProp(c.rank);
    // Stops the test when only one side holds a reward, since the block below dereferences both.
    ASSERT_EQ(reward.has_value(), c.reward.has_value());
    if (reward) {
      EXPECT_DOUBLE_EQ(reward->EncCoin, c.reward->EncCoin);
      EXPECT_DOUBLE_EQ(reward->EncGold, c.reward->EncGold);
      EXPECT_DOUBLE_EQ(reward->EncMedal, c.reward->EncMedal);
    }
    EXPECT_EQ(arenarankenc().getBetweenProp(c.rank), c.band);
  }
}

TEST(ArenaTables, TheShippedRewardBandsRunOnFromRankOne) {
  EXPECT_EQ(arenarankenc().rowCount(), 25u);
  EXPECT_TRUE(checkArenaRankBands(arenarankenc(), "arenarankenc.json").empty());
}

// Wraps bare rows in a full table text. The reward columns are formulas over the rank r, so a cell
// may be a number or a text such as "return 3 - r". An empty argument gives a valid table without
// rows.
std::string rankEncFile(const std::string& rows) {
  return R"({"table": "arenarankenc", "keys": ["MinRank"], "columns": [
    {"name": "MinRank", "type": "int"}, {"name": "MaxRank", "type": "int"},
    {"name": "EncCoin", "type": "level", "arg": "r"}, {"name": "EncGold", "type": "level", "arg": "r"},
    {"name": "EncMedal", "type": "level", "arg": "r"}], "rows": [)" +
         rows + "]}";
}

TEST(ArenaTables, TheBandRuleRefusesGapsOverlapsAndBadRewards) {
  // The fault is only a fragment of the expected message. For "return 3 - r" on ranks 1 to 5 the
  // reward is 2 at rank 1 but -2 at rank 5, so a look at the band's first rank alone would miss
  // it.
  struct Case {
    const char* rows;
    const char* column;
    const char* fault;
  } cases[] = {
      {"[2, 5, 1, 1, 1]", "MinRank", "first at 1"},
      {"[1, 5, 1, 1, 1], [7, 9, 1, 1, 1]", "MinRank", "one above"},
      {"[1, 5, 1, 1, 1], [5, 9, 1, 1, 1]", "MinRank", "overlaps"},
      {"[1, 5, 1, 1, 1], [6, 4, 1, 1, 1]", "MaxRank", "at or above"},
      {R"([1, 5, "return 3 - r", 1, 1])", "EncCoin", "rank 5"},
      {"[1, 5, 1, -2, 1]", "EncGold", "at least 0"},
      {"", "", "no band"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    auto loaded = ArenaRankEnc::load(rankEncFile(c.rows), "arenarankenc.json");
    ASSERT_TRUE(loaded.ok());
    const auto faults = checkArenaRankBands(*loaded.table, "arenarankenc.json");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].column, c.column);
    EXPECT_NE(faults[0].message.find(c.fault), std::string::npos) << faults[0].message;
  }
  // In any file order, bands that run on pass.
  auto shuffled = ArenaRankEnc::load(rankEncFile("[6, 9, 1, 1, 1], [1, 5, 1, 1, 1]"), "arenarankenc.json");
  // The row for ranks 6 to 9 comes first in the text, so a rule that took the first row as the
  // lowest band would report a start at 6.
  ASSERT_TRUE(shuffled.ok());
  EXPECT_TRUE(checkArenaRankBands(*shuffled.table, "arenarankenc.json").empty());
}

}  // namespace
}  // namespace orv::app::props
