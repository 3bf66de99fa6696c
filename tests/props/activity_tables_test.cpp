// The activities' constant tables: the card-flip, level-fund and VIP-quiz
// numbers with their step columns, the pray steps by star, the creation-day
// types and the goods exchange, and the refusals of content that breaks them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/props/actexchgcakeprop.h"
#include "app/props/actherocardprayprop.h"
#include "app/props/activitybaseprop.h"
#include "app/props/activitycreateroletypeprop.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"

namespace orv::app::props {
namespace {

// A failed read is recorded without stopping the test, and null JSON comes back.
nlohmann::json shippedActivityDoc(const char* table) {
  const TableFileText read = readTableFile(TableSource{}.fileFor(table));
  EXPECT_TRUE(read.text);
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

// Only the first fault is compared, so the expected texts also depend on the order in which the
// loader reports. No faults gives an empty string.
std::string firstActivityFault(const std::vector<LoadError>& errors) {
  return errors.empty() ? "" : errors.front().describe();
}

TEST(ActivityBaseTable, TheNumbersAndTheStepColumns) {
  const auto& t = activitybaseprop();
  ASSERT_NE(t.getProp(), nullptr);
  EXPECT_EQ(t.getProp()->LvlFundNeedGold, 1000);
  EXPECT_EQ(t.getProp()->LvlFundNeedVipLvl, 4);
  EXPECT_EQ(t.getProp()->MaxFreeOpenNum, 5);
  EXPECT_EQ(t.getProp()->MaxBuyOpenNum, 10);
  EXPECT_EQ(t.getProp()->VipAnsNumByDay, 10);
  // Pairs of card number and price: cards up to the third are free, the fourth costs 5, and from
  // the ninth on the price stays at 50.
  const std::pair<int, int64_t> flips[] = {{1, 0}, {3, 0}, {4, 5}, {5, 10}, {6, 15}, {7, 20}, {8, 30}, {9, 50}, {12, 50}};
  for (auto [n, gold] : flips) EXPECT_EQ(t.extractHCCostGold(n), gold) << "card " << n;
  // The price settles at 50 from game 4. Game 30 is past MaxBuyOpenNum, which is 10, and still
  // gets a price, so the step column does not enforce that limit.
  const std::pair<int, int64_t> games[] = {{1, 10}, {2, 20}, {3, 20}, {4, 50}, {9, 50}, {10, 50}, {30, 50}};
  for (auto [n, gold] : games) EXPECT_EQ(t.buyOHCNumCostGold(n), gold) << "game " << n;
  // Only answer kinds 1 and 2 earn experience; kinds 0 and 3 give 0.
  const std::pair<int, int64_t> answers[] = {{1, 4}, {2, 2}, {3, 0}, {0, 0}};
  for (auto [k, exp] : answers) EXPECT_EQ(t.vipExp(k), exp) << "answer " << k;
}

TEST(ActivityBaseTable, RefusesFallingOrFractionalCosts) {
  const auto shipped = shippedActivityDoc("activitybaseprop");
  ASSERT_TRUE(ActivityBaseProp::load(shipped.dump(), "a.json").ok());
  struct Case {
    int column;
    nlohmann::json cell;
    std::string fault;
  };
  // Columns 8 to 10 hold formulas, which the loader tries out count by count. The first case
  // returns 5 up to count 3 and 0 at count 4, so the fall is reported for count 4. Half of n is
  // already 0.5 at count 1, which is not whole. A constant -1 fails at answer kind 0.
  const Case cases[] = {
      {9, "if n <= 3 then return 5 else return 0 end",
       "a.json: row 1 (ID 1), column ExtractHCCostGold: expected whole diamonds, not below the count before, for count 4"},
      {10, "return n / 2", "a.json: row 1 (ID 1), column BuyOHCNumCostGold: expected whole diamonds, not below the count before, for count 1"},
      {8, "return -1", "a.json: row 1 (ID 1), column VipExp: expected whole experience for answer kind 0"},
      {2, 16, "a.json: row 1 (ID 1), column LvlFundNeedVipLvl: expected a VIP level of 0 to 15"},
      {7, 0, "a.json: row 1 (ID 1), column VipAnsNumByDay: expected a number above 0"},
  };
  for (const auto& c : cases) {
    // A copy for each case keeps the shipped document unchanged for the next.
    auto doc = shipped;
    doc["rows"][0][c.column] = c.cell;
    auto loaded = ActivityBaseProp::load(doc.dump(), "a.json");
    ASSERT_FALSE(loaded.ok()) << c.fault;
    EXPECT_EQ(firstActivityFault(loaded.errors), c.fault);
  }
}

TEST(HeroCardPrayTable, TheNextPrayByStar) {
  const auto& t = actherocardprayprop();
  // The arguments are the pray number and then the star: a first pray at star 3 shows 90 and costs
  // 30.
  EXPECT_EQ(t.cliShowRate(1, 3), 90);
  EXPECT_EQ(t.needGold(1, 3), 30);
  EXPECT_EQ(t.cliShowRate(1, 4), 80);
  EXPECT_EQ(t.needGold(1, 4), 60);
  EXPECT_EQ(t.cliShowRate(3, 5), 10);
  EXPECT_EQ(t.needGold(2, 1), 25);
  // The items double with each pray, and pray 0 has a row of its own that gives 1.
  const int items[] = {1, 2, 4, 8};
  for (int p = 0; p <= 3; ++p) {
    ASSERT_NE(t.getProp(p), nullptr);
    EXPECT_EQ(t.getProp(p)->PrayNum, p);
    EXPECT_EQ(t.getProp(p)->GetItemNum, items[p]);
  }
  // No fourth pray: the pray button is disabled after the third.
  EXPECT_EQ(t.getProp(4), nullptr);
  EXPECT_EQ(t.cliShowRate(4, 3), std::nullopt);

  auto doc = shippedActivityDoc("actherocardprayprop");
  // Index 2 is the row of pray 2, named as row 3 because messages count from 1. Its 4 becomes 2,
  // the same as pray 1, so an equal number is refused and not only a smaller one.
  doc["rows"][2][1] = 2;  // no more shards than the pray before
  auto loaded = ActHeroCardPrayProp::load(doc.dump(), "h.json");
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(firstActivityFault(loaded.errors), "h.json: row 3 (PrayNum 2), column GetItemNum: expected more shards than the count before");
}

TEST(ActivityTypeTables, CreationDayTypesAndTheGoodsExchange) {
  for (int type : {57, 58, 59}) {
    ASSERT_NE(activitycreateroletypeprop().getProp(type), nullptr) << type;
    EXPECT_EQ(activitycreateroletypeprop().getProp(type)->ActivityType, type);
  }
  EXPECT_EQ(activitycreateroletypeprop().getProp(22), nullptr);
  // Together with the three lookups above, a size of 3 means that no other type is listed.
  EXPECT_EQ(activitycreateroletypeprop().rows().size(), 3u);
  for (int goods : {20001, 20002, 20003, 20004}) {
    const ActExchgCakeRow* r = actexchgcakeprop().getProp(goods);
    ASSERT_NE(r, nullptr) << goods;
    EXPECT_EQ(r->GoodsNum, 2);
    EXPECT_EQ(r->DestGoodsID, 12001);
    EXPECT_EQ(r->DestGoodsNum, 2);
  }
  // The goods received are not themselves a key, so they cannot be exchanged onward through this
  // table.
  EXPECT_EQ(actexchgcakeprop().getProp(12001), nullptr);
}

}  // namespace
}  // namespace orv::app::props
