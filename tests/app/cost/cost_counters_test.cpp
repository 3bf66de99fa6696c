// The daily purchase counters: prices either side of their steps, the VIP
// maximum, the enter-game block and the features' day totals, the day
// change, the module-data notice, and the recharge record's reckonings.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "support/ModelsFixture.h"
#include "app/models/ModDataHandlers.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/altar/AltarM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/cost/CostM.h"
#include "app/models/vip/VipM.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// Drives CostM through its inputs and reads back the count, time, price and maximum of the VIP
// functions. The player and the models are shared globals, so the fixture loads a player from test
// data, sets VIP 0 and makes fresh counters before a test body runs. Counts arrive by direct
// setData calls, by the enter-game block, by the features' day totals and by module-data notices,
// and a total dated on another day reads 0. Expected prices follow from the purchases already made
// and from the maximum of the player's current VIP level.
constexpr int64_t kCostDay = 86400;

class CostCounters : public ModelsFixture {
 protected:
  // An empty object is enough for CostM->init to make the counters, all at 0. VIP 0 is set after
  // Player->init so that the level in the test record does not decide the maxima.
  CostCounters() {
    Player->init(orv::test::testDataJson("entergame_full.json")["PlayerIf"]);
    Player->setVipLvl(0);
    CostM->init(Json::object());
  }
  int64_t now() const { return TimeEventM->getTimes(); }
  // The counter's own setData replaces the count, whereas CostM->setData adds to it; the skill
  // cases below go 0, 3, 9, 10 with no reset between them. The function must have a counter, since
  // the pointer is used unchecked.
  void setCount(int func, int64_t n) { CostM->getOperaObj(func)->setData(n); }
};

TEST_F(CostCounters, PricesFollowTheDaysCountAndTheVipMaximum) {
  // The count is what was bought already, so the price belongs to the purchase after it. An empty
  // price means the function has none, which differs from a price of 0.
  struct Case {
    const char* label;
    int vip, func;
    int64_t count;
    std::optional<int64_t> price;
    bool max;
  };
  // Skill points: ten a day at VIP 8; stamina: eighteen at VIP 15.
  const Case cases[] = {
      {"skill, none yet", 8, EVF_BuySkillP, 0, 10, false},
      {"skill, the fourth", 8, EVF_BuySkillP, 3, 50, false},
      {"skill, one below the maximum", 8, EVF_BuySkillP, 9, 100, false},
      {"skill, at the maximum shows the last price", 8, EVF_BuySkillP, 10, 100, true},
      {"stamina, the third", 15, EVF_BuyVit, 2, 100, false},
      {"stamina, the seventeenth", 15, EVF_BuyVit, 16, 800, false},
      {"stamina, at VIP 0's maximum of 2", 0, EVF_BuyVit, 2, 50, true},
      {"escort runs, a maximum of 0 asks n = 0", 0, EVF_BuyENum, 0, 20, true},
      {"robberies", 6, EVF_BuyRobNum, 2, 20, false},
      {"help battles", 10, EVF_HelpBattleNum, 4, 50, false},
      {"help battles at the maximum", 8, EVF_HelpBattleNum, 4, 20, true},
      {"arena cooldown resets", 0, EVF_ArenaCDReset, 0, 50, false},
      {"coins have no price function here", 3, EVF_Gold2Coin, 4, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Player->setVipLvl(c.vip);
    setCount(c.func, c.count);
    // The price is asked for purchase n, the smaller of count + 1 and the maximum. Stamina with 2
    // bought costs 100 at VIP 15, where n is 3, but 50 at VIP 0, where the maximum holds n at 2.
    EXPECT_EQ(CostM->getCost(c.func), c.price);
    EXPECT_EQ(CostM->isMax(c.func), c.max);
  }
  // What one purchase gives. Coins answer 0 here; the yield of an exchange moves with the team
  // level and the day's count, as uiTouchGold's offer shows.
  EXPECT_EQ(CostM->getGiveResNum(EVF_BuyVit), 120);
  EXPECT_EQ(CostM->getGiveResNum(EVF_BuySkillP), 30);
  EXPECT_EQ(CostM->getGiveResNum(EVF_BuyENum), 1);
  EXPECT_EQ(CostM->getGiveResNum(EVF_Gold2Coin), 0);
  EXPECT_EQ(CostM->getOperaObj(EVF_BuyVit)->name(), "costVit");
  // The elite reset has no counter in CostM, and the three lookups answer null, no price and false
  // instead of failing. A false from isMax therefore does not prove that a purchase is still
  // allowed.
  EXPECT_EQ(CostM->getOperaObj(EVF_EliteReset), nullptr);
  EXPECT_EQ(CostM->getCost(EVF_EliteReset), std::nullopt);
  EXPECT_FALSE(CostM->isMax(EVF_EliteReset));
}

TEST_F(CostCounters, AVipRiseKeepsTheCountAndReadsTheNewMaximum) {
  // A count above the maximum of 2 is stored as given, not cut down to it.
  setCount(EVF_BuyVit, 5);
  EXPECT_TRUE(CostM->isMax(EVF_BuyVit));  // VIP 0: two a day
  // Read after setCount, so that the difference measured below comes from the VIP change alone.
  const int before = CostM->refrushes();
  Player->setVipLvl(5);  // seven a day
  EXPECT_EQ(CostM->refrushes(), before + 1);
  EXPECT_EQ(CostM->getNum(EVF_BuyVit), 5);
  EXPECT_FALSE(CostM->isMax(EVF_BuyVit));
  // With 5 bought and seven allowed this is the sixth purchase. VIP 0 would have held the price at
  // that of the second, 50.
  EXPECT_EQ(CostM->getCost(EVF_BuyVit), 100);
}

TEST_F(CostCounters, SetDataAddsOneWithoutAnAmountAndKeepsTheTimeWithoutOne) {
  // An empty amount adds one and stamps the time; the next call passes neither, so it adds one
  // more and leaves the time as it was.
  CostM->setData(EVF_BuyVit, std::nullopt, now());
  CostM->setData(EVF_BuyVit);
  EXPECT_EQ(CostM->getNum(EVF_BuyVit), 2);
  EXPECT_EQ(CostM->getTime(EVF_BuyVit), now());
  // The amount is added to the count, not stored over it: 2 + 3 = 5.
  CostM->setData(EVF_BuyVit, 3);
  EXPECT_EQ(CostM->getNum(EVF_BuyVit), 5);
  // The capture has to exist before the call whose message it should hold.
  orv::test::LogCapture logs;
  CostM->setData(EVF_EliteReset);
  EXPECT_TRUE(logs.contains("no counter of VIP function 1"));
}

TEST_F(CostCounters, TheEnterGameBlockTakesTodaysEntriesAndSkipsTheRest) {
  const int64_t t = now(), yesterday = now() - kCostDay;
  // Num limits the reading to the first six of the seven entries. Kind 1 is stamina, 2 coins and 3
  // skill points; the features' counters are not filled from this list.
  const Json block = {{"Num", 6},
                      {"CostIf", Json::array({Json{{"Kind", 1}, {"Num", 3}, {"Time", t}},
                                              Json{{"Kind", 3}, {"Num", 7}, {"Time", yesterday}},
                                              Json{{"Kind", 0}, {"Num", 9}, {"Time", t}},
                                              Json{{"Kind", 77}, {"Num", 1}, {"Time", t}},
                                              Json{{"Kind", 2}, {"Num", "four"}, {"Time", t}},
                                              Json{{"Kind", 2}, {"Num", 4}, {"Time", t}},
                                              Json{{"Kind", 2}, {"Num", 6}, {"Time", t}}})}};
  orv::test::LogCapture logs;
  // Gives init something to discard: this count must be gone afterwards although the block holds
  // no entry for it.
  CostM->setData(EVF_BuyENum, 2);
  CostM->init(block);
  EXPECT_EQ(CostM->getNum(EVF_BuyVit), 3);
  EXPECT_EQ(CostM->getTime(EVF_BuyVit), t);
  EXPECT_EQ(CostM->getNum(EVF_BuySkillP), 0);  // yesterday's purchases
  // Only the count of an entry from another day is dropped; its time is still stored.
  EXPECT_EQ(CostM->getTime(EVF_BuySkillP), yesterday);
  EXPECT_EQ(CostM->getNum(EVF_Gold2Coin), 4);  // the seventh entry is beyond Num
  EXPECT_EQ(CostM->getNum(EVF_BuyENum), 0);    // made afresh
  // An unknown kind and an unreadable Num are logged and passed over without stopping the entries
  // behind them. The log counts entries from one, so the one with "four" is CostIf 5.
  EXPECT_TRUE(logs.contains("cost type 77"));
  EXPECT_TRUE(logs.contains("CostIf 5"));
  // A block that is not a list of records leaves fresh counters.
  CostM->init(Json{{"Num", 3}, {"CostIf", "none"}});
  EXPECT_EQ(CostM->getNum(EVF_BuyVit), 0);
  EXPECT_NE(CostM->getOperaObj(EVF_BuyVit), nullptr);
}

TEST_F(CostCounters, DayTotalsEndEqualToTheDaysPurchases) {
  const int64_t t = now();
  // A day total replaces the count, so a repeated record is harmless: 4 and 4 again stay 4, where
  // CostM->setData would have made 8.
  CostM->setDayTotal(EVF_BuyVit, 4, t);
  CostM->setDayTotal(EVF_BuyVit, 4, t);  // the same total twice
  EXPECT_EQ(CostM->getNum(EVF_BuyVit), 4);
  CostM->setDayTotal(EVF_BuyVit, 2, t - kCostDay);  // another day's total counts 0
  EXPECT_EQ(CostM->getNum(EVF_BuyVit), 0);
  EXPECT_EQ(CostM->getTime(EVF_BuyVit), t - kCostDay);
  // Each total carries its own time and is judged alone: the escort runs count 3 while yesterday's
  // robberies from the same record count 0.
  CostM->takeEscortTotals(Json{{"BuyENum", 3}, {"LstBuyENumT", t}, {"BuyRobNum", 5}, {"LstBuyRobNumT", t - kCostDay}});
  CostM->takeEvilTotals(Json{{"BuyHBNum", 2}, {"LstBuyHBNumT", t}});
  CostM->takeArenaTotals(Json{{"ResetCDNum", 6}});  // no time: not today
  EXPECT_EQ(CostM->getNum(EVF_BuyENum), 3);
  EXPECT_EQ(CostM->getNum(EVF_BuyRobNum), 0);
  EXPECT_EQ(CostM->getNum(EVF_HelpBattleNum), 2);
  EXPECT_EQ(CostM->getNum(EVF_ArenaCDReset), 0);
}

TEST_F(CostCounters, TheEnterGameFanOutAndTheDayChangeReachTheCounters) {
  Json record = orv::test::testDataJson("entergame_full.json");
  const int64_t t = now();
  record["CCostLst"] = {{"Num", 1}, {"CostIf", Json::array({Json{{"Kind", 1}, {"Num", 2}, {"Time", t}}})}};
  record["EscortIf"]["BuyENum"] = 1;
  record["EscortIf"]["LstBuyENumT"] = t;
  record["EvilIf"]["BuyHBNum"] = 3;
  record["EvilIf"]["LstBuyHBNumT"] = t;
  // Making the counters from the cost block starts them afresh, so the escort and help battle
  // totals can stand only if they are taken after it.
  ModM->init(record);
  EXPECT_EQ(CostM->getNum(EVF_BuyVit), 2);
  EXPECT_EQ(CostM->getNum(EVF_BuyENum), 1);
  EXPECT_EQ(CostM->getNum(EVF_HelpBattleNum), 3);
  ModM->passToday();
  for (int func : {EVF_BuyVit, EVF_BuySkillP, EVF_Gold2Coin, EVF_BuyENum, EVF_BuyRobNum, EVF_HelpBattleNum,
                   EVF_ArenaCDReset})
    EXPECT_EQ(CostM->getNum(func), 0) << func;
  // The day change zeroes the count but leaves the time of the last purchase, and the price
  // returns to that of the first one.
  EXPECT_EQ(CostM->getTime(EVF_BuyVit), t);
  EXPECT_EQ(CostM->getCost(EVF_BuyVit), 50);
  // After clear the counters themselves are gone, not merely at 0, and getOperaObj answers null
  // until init makes them again.
  ModM->clear();
  EXPECT_EQ(CostM->getOperaObj(EVF_BuyVit), nullptr);
}

TEST_F(CostCounters, ModuleDataNoticesGoToTheirModelsByBuildingId) {
  const int64_t t = now();
  CostM->setData(EVF_BuyENum, 4, t);
  // ModData is JSON written as a string inside the notice, so each record is dumped to text first
  // and parsed a second time on arrival.
  auto text = [](const Json& j) { return j.dump(); };
  const Json costRecord = {{"Num", 1}, {"CostIf", Json::array({Json{{"Kind", 3}, {"Num", 2}, {"Time", t}}})}};
  const Json vipRecord = {{"VipLvl", 3}, {"BuyNum", Json::array({Json{{"PID", 4}, {"ResetFlag", 2}}})}};
  // The good VIP record stands before the two bad ones, so its survival shows that neither an
  // array nor broken JSON overwrites it. The unknown building in the middle does not stop the
  // entries after it.
  const Json notice = {{"Num", 5},
                       {"ModIf", Json::array({Json{{"BuildID", COMMON_OPEN}, {"ModData", text(costRecord)}},
                                              Json{{"BuildID", VIP_OPEN}, {"ModData", text(vipRecord)}},
                                              Json{{"BuildID", 4242}, {"ModData", "{}"}},
                                              Json{{"BuildID", VIP_OPEN}, {"ModData", "[1, 2]"}},
                                              Json{{"BuildID", VIP_OPEN}, {"ModData", "{not json"}}})}};
  orv::test::LogCapture logs;
  modDataHandlers().dispatch(notice);
  EXPECT_EQ(CostM->getNum(EVF_BuySkillP), 2);
  EXPECT_EQ(CostM->getNum(EVF_BuyENum), 0);  // the feature counters restart too
  EXPECT_EQ(vipM->getData(), vipRecord);     // the two bad records kept it
  // The answer runs against the name: false for item 4, which BuyNum lists, and true for item 5,
  // which it does not.
  EXPECT_FALSE(vipM->checkRcHasBuy(4));
  EXPECT_TRUE(vipM->checkRcHasBuy(5));
  EXPECT_EQ(vipM->getResetFlag(4), 2);
  EXPECT_EQ(vipM->getResetFlag(5), 0);
  EXPECT_TRUE(logs.contains("building 4242 has no model here"));
  EXPECT_TRUE(logs.contains("is no JSON record"));
  modDataHandlers().dispatch(Json("text"));
  EXPECT_TRUE(logs.contains("a notice that is no record"));
}

// The features that open later in play take their records the same way;
// a building without a handler gets one that does nothing.
TEST_F(CostCounters, ModuleDataReachesTheAltarTheTowerAndTheMines) {
  const Json altar = {{"FreeNum", 1}};
  const Json tower = {{"GetHBoxNum", 4}};
  const Json notice = {{"Num", 2},
                       {"ModIf", Json::array({Json{{"BuildID", ALART_OPEN}, {"ModData", altar.dump()}},
                                              Json{{"BuildID", OSTREL_OPEN}, {"ModData", tower.dump()}}})}};
  modDataHandlers().dispatch(notice);
  // Stops the test here if no record arrived, because the next line dereferences the section.
  ASSERT_TRUE(altarM->section());
  EXPECT_EQ(*altarM->section(), altar);
  EXPECT_EQ(ClimbTowerM->getGetHBoxNum(), 4);
  for (int id : {TALENT_OPEN, EMAIL_OPEN, MINE_OPEN}) EXPECT_TRUE(modDataHandlers().has(id)) << id;
  // An unknown building still yields something callable, so only has() tells whether a handler is
  // registered.
  const auto none = modDataHandlers().getBuildEvent(4242);
  ASSERT_TRUE(none);
  none(Json::object());  // does nothing, touches no model
  EXPECT_EQ(ClimbTowerM->getGetHBoxNum(), 4);
}

TEST_F(CostCounters, TheRechargeRecordAnswersTheVipScreens) {
  EXPECT_EQ(vipM->getData(), Json::object());
  EXPECT_TRUE(vipM->checkRcHasBuy(1));
  EXPECT_FALSE(vipM->chechHasRecharge());
  // Besides keeping the record, applyRecharge writes the VIP level and experience into Player. The
  // card's end lies ten seconds back, which must give 0 days and not a negative number.
  vipM->applyRecharge(Json{{"VipLvl", 4}, {"VipExp", 700}, {"BuyFECardT", 1767225000}, {"MCRcEndT", now() - 10}});
  EXPECT_EQ(Player->getVipLvl(), 4);
  EXPECT_EQ(Player->getVipExp(), 700);
  EXPECT_EQ(vipM->getBuyFECardT(), 1767225000);
  EXPECT_EQ(vipM->getMonthCardLastDays(), 0);  // a past card
  // No bag is listed in the record, so the answer follows the level: true at the player's own VIP
  // 4, false for 5.
  EXPECT_TRUE(vipM->getVipBagHasGetBuy(4));
  EXPECT_FALSE(vipM->getVipBagHasGetBuy(5));
  orv::test::LogCapture logs;
  // An array is refused as a whole, leaving both the stored record and the player's level as they
  // were.
  vipM->applyRecharge(Json::array({1}));
  EXPECT_EQ(vipM->getData().value("VipExp", 0), 700);
  EXPECT_EQ(Player->getVipLvl(), 4);
  EXPECT_TRUE(logs.contains("no record is ignored"));
}

}  // namespace
}  // namespace orv::app::models_test
