// The purchase prices, the VIP tables and the economy constants: step
// edges of every price, the level reckonings either side of each threshold,
// the VIP functions as the game ships them, and the whole-table rules of the
// VIP value table.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/props/EliteResetFormula.h"
#include "app/props/arenabaseprop.h"
#include "app/props/commcostprop.h"
#include "app/props/exchggold2coin.h"
#include "app/props/exchgvitprop.h"
#include "app/props/instancebaseprop.h"
#include "app/props/shopbaseprop.h"
#include "app/props/vipbuyprop.h"
#include "app/props/vipbuyresetzoneidprop.h"
#include "app/props/viplevelprop.h"
#include "app/props/vipnumprop.h"
#include "app/props/vipopenfuncprop.h"

namespace orv::app::props {
namespace {

// One expected point on a price curve: the number of the purchase, counted from 1, and what it
// costs.
struct CostPriceAt {
  double n;
  double price;
};

TEST(CostVipTables, CommonCostRowsPriceEachPurchaseOfTheDay) {
  const CommCostRow* vit = commcostprop().getProp(1);
  const CommCostRow* skill = commcostprop().getProp(3);
  // Both pointers are used below, so a missing row has to end the test here.
  ASSERT_TRUE(vit && skill);
  EXPECT_EQ(vit->GiveResNum, 120);
  EXPECT_EQ(vit->GiveResKind, 3);
  EXPECT_EQ(skill->GiveResNum, 30);
  EXPECT_EQ(skill->GiveResKind, 6);
  EXPECT_EQ(commcostprop().getProp(2), nullptr);  // coins are priced by the coin exchange
  // n = 0 is asked at a VIP maximum of 0: the last step.
  for (const CostPriceAt& c : std::vector<CostPriceAt>{{0, 800}, {1, 50}, {2, 50}, {3, 100}, {7, 100}, {8, 200}, {12, 200},
                                              {13, 400}, {16, 400}, {17, 800}, {40, 800}}) {
    SCOPED_TRACE(c.n);
    // Compared as an optional, so a formula that gives no value fails the check instead of being
    // dereferenced.
    EXPECT_EQ(vit->CostResNum.at(c.n), std::optional<double>(c.price));
  }
  // Each step is tested at its first and last purchase: 2 and 3 cost 20, 4 to 6 cost 50, 7 to 10
  // cost 100, 11 to 14 cost 150, and from 15 on the price stays at 200.
  for (const CostPriceAt& c : std::vector<CostPriceAt>{{0, 200}, {1, 10}, {2, 20}, {3, 20}, {4, 50}, {6, 50}, {7, 100},
                                              {10, 100}, {11, 150}, {14, 150}, {15, 200}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(skill->CostResNum.at(c.n), std::optional<double>(c.price));
  }
  EXPECT_EQ(arenabaseprop().resetCDCostGold(1), std::optional<double>(50));
  // The same price at 1 and at 99: this one does not rise with the number.
  EXPECT_EQ(arenabaseprop().resetCDCostGold(99), std::optional<double>(50));
}

// Reckons both ways: from a total to its level, and from a level to the total it needs.
TEST(CostVipTables, VipLevelsFollowTheRechargedTotal) {
  const auto& t = viplevelprop();
  ASSERT_EQ(t.rowCount(), 15u);
  struct Case {
    int64_t total, level;
  };
  // A level is reached at its exact threshold: 59 is still level 0, 60 is level 1. A negative
  // total counts as level 0, and totals past the last threshold stay at 15.
  for (const Case& c : std::vector<Case>{{-5, 0}, {0, 0}, {59, 0}, {60, 1}, {149, 1}, {150, 2}, {499999, 14},
                                         {500000, 15}, {9000000, 15}}) {
    SCOPED_TRACE(c.total);
    EXPECT_EQ(t.getVipLvl(c.total), c.level);
  }
  EXPECT_EQ(t.getToNextVipLvlNeedGold(0), 60);
  // The distance between two thresholds, not the threshold itself: 150 - 60 = 90.
  EXPECT_EQ(t.getToNextVipLvlNeedGold(1), 90);
  EXPECT_EQ(t.getToNextVipLvlNeedGold(14), 200000);
  // Nothing is left to reach at the top level, so the answer is 0.
  EXPECT_EQ(t.getToNextVipLvlNeedGold(15), 0);
  EXPECT_EQ(t.getVipLvlNeedRcGold(0), 0);
  EXPECT_EQ(t.getVipLvlNeedRcGold(8), 7000);
  EXPECT_EQ(t.getVipLvlNeedRcGold(15), 500000);
  // A level past the last one answers with the threshold of level 15.
  EXPECT_EQ(t.getVipLvlNeedRcGold(16), 500000);
}

TEST(CostVipTables, VipFunctionsAreTheShippedOnes) {
  // (function, opening level, how the value is given, fixed value)
  const int expected[36][4] = {{1, 2, 0, 0},  {2, 0, 0, 0},   {3, 0, 0, 0},  {4, 0, 2, 0},  {5, 4, 2, 0},  {6, 0, 0, 0},
                               {7, 0, 0, 0},  {8, 0, 0, 0},   {9, 1, 0, 0},  {10, 5, 1, 60}, {11, 6, 2, 0}, {12, 8, 0, 0},
                               {13, 11, 0, 0}, {14, 6, 1, 2}, {15, 1, 1, 10}, {16, 0, 0, 0}, {17, 0, 0, 0}, {18, 0, 0, 0},
                               {19, 0, 0, 0}, {20, 0, 0, 0},  {21, 0, 0, 0}, {22, 3, 0, 0}, {23, 6, 0, 0}, {24, 10, 0, 0},
                               {25, 4, 0, 0}, {26, 3, 0, 0},  {27, 4, 0, 0}, {28, 0, 0, 0}, {29, 5, 0, 0}, {30, 8, 0, 0},
                               {31, 8, 0, 0}, {32, 0, 0, 0},  {33, 0, 0, 0}, {34, 0, 0, 0}, {35, 0, 0, 0}, {36, 0, 0, 0}};
  const auto& t = vipopenfuncprop();
  // Fatal, so that a table of another length is reported once and not function by function.
  ASSERT_EQ(t.rowCount(), 36u);
  for (const auto& e : expected) {
    SCOPED_TRACE(e[0]);
    const VipOpenFuncRow* row = t.getProp(e[0]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->OpenNeedVipLvl, e[1]);
    EXPECT_EQ(row->IsFixedVal, e[2]);
    // A fixed value goes only with the kind 1 in the third column: functions 10, 14 and 15 have
    // 60, 2 and 10, the others 0.
    EXPECT_EQ(row->FixedVal, e[3]);
    EXPECT_FALSE(row->VipFuncDesc.empty());
  }
  EXPECT_EQ(t.getProp(10)->VipFuncDesc, "解锁技能点60");
  EXPECT_EQ(t.getProp(30)->VipFuncDesc, "英雄重生返还比例(基数是1000)");
}

// One function lists what opens at exactly a given level, the other all that is open by that
// level.
TEST(CostVipTables, VipFunctionSetsGrowLevelByLevel) {
  const auto& t = vipopenfuncprop();
  EXPECT_EQ(t.getCurVipLvlOpenFuncSet(0),
            (std::vector<int>{2, 3, 4, 6, 7, 8, 16, 17, 18, 19, 20, 21, 28, 32, 33, 34, 35, 36}));
  EXPECT_EQ(t.getCurVipLvlOpenFuncSet(1), (std::vector<int>{9, 15}));
  EXPECT_EQ(t.getCurVipLvlOpenFuncSet(2), (std::vector<int>{1}));
  // No function opens at these levels, and a level outside 0 to 15 gives an empty set rather than
  // an error.
  for (int lvl : {7, 9, 12, 13, 14, 15, -1, 16}) EXPECT_TRUE(t.getCurVipLvlOpenFuncSet(lvl).empty()) << lvl;
  const auto six = t.getVipLvlOpenAllFuncSet(6);
  // Of the 36 functions five open later: 12, 30 and 31 at level 8, 24 at level 10 and 13 at level
  // 11.
  EXPECT_EQ(six.size(), 31u);
  // Level 7 opens nothing new, so the whole set stays the same.
  EXPECT_EQ(t.getVipLvlOpenAllFuncSet(7), six);
  EXPECT_EQ(t.getVipLvlOpenAllFuncSet(15).size(), 36u);
  // The set is built level by level and not sorted by id: after the eighteen of level 0 come 9 and
  // 15 from level 1, then 1 from level 2.
  EXPECT_EQ((std::vector<int>(six.begin() + 18, six.begin() + 21)), (std::vector<int>{9, 15, 1}));
  EXPECT_TRUE(t.getVipLvlOpenAllFuncSet(16).empty());
  EXPECT_TRUE(t.getVipLvlOpenAllFuncSet(-1).empty());
  EXPECT_FALSE(t.ckOpenFunc(10, 4));
  EXPECT_TRUE(t.ckOpenFunc(10, 5));
  // An unknown function stays closed even at the highest level.
  EXPECT_FALSE(t.ckOpenFunc(99, 15));
  // An unknown function also answers 0, the same as one open from the start; ckOpenFunc is the one
  // that tells them apart.
  EXPECT_EQ(t.getVipLvl(99), 0);
  EXPECT_EQ(t.getVipLvl(24), 10);
}

// Derives the texts from the amounts in the same row, so an amount cannot change without its
// wording.
TEST(CostVipTables, RechargeCatalogueTextsFollowTheirAmounts) {
  const auto& t = vipbuyprop();
  ASSERT_EQ(t.rowCount(), 10u);
  for (const VipBuyRow& r : t.rows()) {
    SCOPED_TRACE(r.PID);
    EXPECT_FALSE(r.RMB.empty());
    EXPECT_FALSE(r.RcSubject.cn.empty());
    EXPECT_FALSE(r.RcSubject.en.empty());
    // The other kinds of purchase do not follow this arithmetic; some of their texts are compared
    // directly below.
    if (r.RcType != 1) continue;
    // x is the regular bonus and y the whole extra of a first purchase. With VipExp 100 and
    // EncGold 110, x is 10, so FirstEncExtGold has to be 90 to make y 100.
    const int x = r.EncGold - r.VipExp, y = x + r.FirstEncExtGold;
    EXPECT_EQ(y, r.VipExp);  // a first purchase gives twice the experience
    EXPECT_EQ(r.RcDesc.cn, std::to_string(r.VipExp) + "钻石");
    EXPECT_EQ(r.RcDesc.en, std::to_string(r.VipExp) + "*Diamond");
    // Without a regular bonus the text must be empty and must not speak of 0 extra diamonds.
    EXPECT_EQ(r.EncDesc.cn, x ? "额外赠送" + std::to_string(x) + "钻石" : "");
    EXPECT_EQ(r.FirstEncExtDesc.en, std::to_string(y) + "*Extra Diamonds (Once Only)");
  }
  EXPECT_EQ(t.getProp(10)->RMB, "1998");
  EXPECT_EQ(t.getProp(3)->RcDesc.cn, "30天每天可领取100钻石");
  EXPECT_EQ(t.getProp(5)->FirstEncExtDesc.en, "120*Daily Diamonds forever");
  for (int zone = 1; zone <= 14; ++zone) {
    ASSERT_NE(vipbuyresetzoneidprop().getProp(zone), nullptr);
    // Zones 1 to 10 carry flag 2, and 11 to 14 carry flag 1.
    EXPECT_EQ(vipbuyresetzoneidprop().getProp(zone)->ResetFlag, zone <= 10 ? 2 : 1) << zone;
  }
}

// Covers the price of a coin exchange, the coins it yields, the daily stamina limits and the state
// of the shop button.
TEST(CostVipTables, CoinAndStaminaExchangesAndTheBlackShop) {
  const auto& coin = exchggold2coin();
  for (const CostPriceAt& c : std::vector<CostPriceAt>{{1, 10}, {2, 10}, {3, 20}, {5, 20}, {6, 50}, {13, 50}, {14, 100}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(coin.getNeedGold(c.n), std::optional<double>(c.price));
  }
  const auto& row = coin.getProp();
  for (double lvl : {0.0, 1.0, 17.0, 30.0})
    for (double times : {0.0, 1.0, 9.0}) {
      SCOPED_TRACE(lvl * 100 + times);
      // Works the yield out again from the row's own fields: the base grows with the first
      // argument, then the sum grows with the number of times. At (0, 0) only GetBaseCoin is left,
      // which is 50000.
      const double want = (row.GetBaseCoin + lvl * row.ExtCoinMin) * (1 + row.GrowthRate * times);
      ASSERT_TRUE(coin.ExchgGetCoin(lvl, times).has_value());
      // A small tolerance, since the two calculations may round differently.
      EXPECT_NEAR(*coin.ExchgGetCoin(lvl, times), want, 1e-6);
    }
  EXPECT_EQ(coin.ExchgGetCoin(0, 0), std::optional<double>(50000));
  // The cap lies at 30, which is why the loop above goes no higher when it applies the uncapped
  // formula.
  EXPECT_EQ(coin.ExchgGetCoin(80, 0), coin.ExchgGetCoin(30, 0));  // the first argument is capped
  for (int type = 1; type <= 5; ++type) EXPECT_EQ(exchgvitprop().getProp(type)->ExChgNumPerDay, type == 5 ? 10 : 5);
  ASSERT_NE(shopbaseprop().getProp(1), nullptr);
  EXPECT_EQ(shopbaseprop().getProp(1)->BShopStayT, 3600);
  // With 8 as the first argument the level decides: 30 of 30 opens and 29 does not, even with the
  // flag set. With 7 the flag alone decides: level 60 without it finds nobody visiting, and level
  // 1 with it may enter.
  EXPECT_EQ(blackShopButtonRule(8, 30, 30, false), BlackShopButton::Open);
  EXPECT_EQ(blackShopButtonRule(8, 29, 30, true), BlackShopButton::LevelTooLow);
  EXPECT_EQ(blackShopButtonRule(7, 60, 30, false), BlackShopButton::NotVisiting);
  EXPECT_EQ(blackShopButtonRule(7, 1, 30, true), BlackShopButton::Open);
}

// Checks the shipped price, then which texts the small formula language accepts, and last how a
// bad formula is reported by the table loader.
TEST(CostVipTables, EliteResetPriceFollowsItsGrammar) {
  const auto& price = instancebaseprop().getProp().eliteResetPrice;
  EXPECT_EQ(instancebaseprop().getProp().HeroInsMaxCount, 3);
  struct Case {
    int64_t resetsDone, price;
  };
  for (const Case& c : std::vector<Case>{{0, 20}, {1, 50}, {2, 50}, {3, 100}, {5, 200}, {7, 400}, {10, 400},
                                         {11, 800}, {30, 800}}) {
    SCOPED_TRACE(c.resetsDone);
    // The formula asks for the number of the coming reset, so one is added to those already done:
    // after none the first costs 20, after eleven the twelfth costs 800.
    EXPECT_EQ(price.at(c.resetsDone + 1), std::optional<int64_t>(c.price));
  }
  auto ordinal = EliteResetFormula::parse("return num*1");
  ASSERT_TRUE(ordinal);
  EXPECT_EQ(ordinal->at(4), 4);
  auto noElse = EliteResetFormula::parse("if num == 1 then return 5 end");
  ASSERT_TRUE(noElse);
  // When no branch applies and there is no else, the result is no value rather than 0, so a reset
  // cannot become free by accident.
  EXPECT_EQ(noElse->at(2), std::nullopt);
  // The grammar is narrow: "<=" is accepted but "<" is not, an if needs its end, each branch needs
  // a return, and nothing may follow a finished statement.
  for (const char* bad : {"", "return", "return num + 1", "if num < 2 then return 1 end", "if num <= 2 then return 1",
                          "os.exit()", "return 1 return 2", "if num <= 2 then 5 end"}) {
    std::string why;
    EXPECT_FALSE(EliteResetFormula::parse(bad, &why)) << bad;
    // A refusal must give its reason through the pointer, which callers may also leave out, as
    // above.
    EXPECT_FALSE(why.empty()) << bad;
  }
  // A complete table with one unaccepted comparison, ">=", so that the formula is its only fault.
  const std::string file = R"({"table": "instancebaseprop", "keys": [], "columns": [
    {"name": "ID", "type": "int"}, {"name": "EliteResetGold", "type": "text"}, {"name": "HeroInsMaxCount", "type": "int"},
    {"name": "SpeInsMaxCount", "type": "int"}, {"name": "MidSpeInsMaxCount", "type": "int"}, {"name": "PassTime", "type": "int"}],
    "rows": [[1, "if num >= 2 then return 5 else return 1 end", 3, 2, 2, 300]]})";
  auto loaded = InstanceBaseProp::load(file, "res/props/instancebaseprop.json");
  ASSERT_FALSE(loaded.ok());
  ASSERT_EQ(loaded.errors.size(), 1u);
  // The fault must lead to the cell: it names the row, its ID and the column, although the table
  // has no keys.
  EXPECT_NE(loaded.errors[0].describe().find("row 1 (ID 1), column EliteResetGold"), std::string::npos)
      << loaded.errors[0].describe();
}

// Puts rows given as JSON text into the table's header; each row is a function, a level and a
// value.
std::string vipNumFile(const std::string& rows) {
  return R"({"table": "vipnumprop", "keys": ["FuncKind", "VipLvl"], "columns": [
    {"name": "FuncKind", "type": "int"}, {"name": "VipLvl", "type": "int"}, {"name": "Num", "type": "int"}],
    "rows": [)" + rows + "]}";
}

TEST(CostVipTables, VipValueTableAnswersEveryFunctionAndLevel) {
  const auto& t = vipnumprop();
  for (int func : VipNumProp::kValuedFunctions)
    for (int lvl = 0; lvl <= 15; ++lvl) EXPECT_NE(t.getProp(func, lvl), nullptr) << func << " " << lvl;
  EXPECT_TRUE(checkVipNumRows(t, "vipnumprop").empty());
  // A lower bound only, so the shipped value may be raised without touching this check.
  EXPECT_GE(t.getProp(3, 15)->Num, 17);
  EXPECT_EQ(t.getProp(30, 9)->Num, 100);  // the rebirth rows as before
  // One row short and one falling maximum are both refused, named.
  std::string rows;
  // Builds a full table, one row for each function and level from 0 to 15, with just two faults in
  // it.
  for (int func : VipNumProp::kValuedFunctions)
    for (int lvl = 0; lvl <= 15; ++lvl) {
      // Leaves out one row, so function 29 has no answer at level 7.
      if (func == 29 && lvl == 7) continue;
      // The two purchase functions keep a flat value at all levels; for the others the value
      // equals the level, so it never falls.
      int num = func == VipNumProp::kBuySkillP ? 10 : func == VipNumProp::kBuyVit ? 20 : lvl;
      // Falls from 11 at level 11 to 3 at level 12; level 13 is back at 13, so there is only one
      // fall to report.
      if (func == 25 && lvl == 12) num = 3;
      rows += (rows.empty() ? "" : ",") + std::string("[") + std::to_string(func) + "," + std::to_string(lvl) + "," +
              std::to_string(num) + "]";
    }
  auto bad = VipNumProp::load(vipNumFile(rows), "res/props/vipnumprop.json");
  ASSERT_FALSE(bad.ok());
  std::string all;
  for (const auto& e : bad.errors) all += e.describe() + "\n";
  // Two faults and no more: the gap at level 7 must not also count as a fall, and the recovery at
  // level 13 must not count either.
  EXPECT_EQ(bad.errors.size(), 2u) << all;
  EXPECT_NE(all.find("FuncKind 29, VipLvl 7"), std::string::npos) << all;
  EXPECT_NE(all.find("FuncKind 25, VipLvl 12"), std::string::npos) << all;
}

}  // namespace
}  // namespace orv::app::props
