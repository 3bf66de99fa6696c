// The threshold activity kinds on a fresh set of models: claimed rows from
// the progress row, each kind's counter against the row targets, the
// counting windows of the recharge kinds, the spend total's currency, the
// single recharges, the first recharge and the goals of the reward tab.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "support/ModelsFixture.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/instance/InsM.h"
#include "app/models/vip/VipM.h"
#include "app/models/activity/ActivitySignKinds.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/models/sign/SignM.h"
#include "app/props/heroprop.h"
#include "support/CampaignProgress.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
constexpr int64_t kDayK = 86400;

class ThresholdKinds : public ModelsFixture {
 protected:
  ThresholdKinds() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", 50}, {"VipLvl", 2}});
    now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  }
  // Rows of type `type` with these first targets; server indices from 3.
  std::vector<ActivityDataRow> rows(int type, std::vector<Json> targets, int daily = 1, Json extra = Json::object()) const {
    std::vector<ActivityDataRow> out;
    int64_t i = 1;
    for (const Json& t : targets) {
      Json j{{"ActID", 5}, {"Idx", i + 2}, {"ActType", type}, {"DailyFlag", daily}, {"ActKind", 0},
             {"StartTime", now - 3600}, {"EndTime", now + kDayK}, {"Target_P1", t}};
      for (auto& [k, v] : extra.items()) j[k] = v;
      ServerFieldReader r("test row");
      auto d = readActivityRow(r, j);
      EXPECT_TRUE(d) << r.faults();
      d->IdxDis = 2;
      d->PropIdx = i + 2;
      d->Idx = i++;
      out.push_back(*d);
    }
    return out;
  }
  static std::vector<int> states(const ActivityObjBase& o) {
    std::vector<int> out;
    for (const auto& r : o.getData()) out.push_back(o.getCanReceiveTypeByIdx(r.Idx));
    return out;
  }
  // Claimed server indices 3.. given as client indices.
  static Json claimed(std::vector<int> clientIdx) {
    Json l = Json::array();
    for (int c : clientIdx) l.push_back({{"Idx", c + 2}, {"Num", 1}});
    return l;
  }
  int64_t now = 0;
};

TEST_F(ThresholdKinds, TheCounterKindsCompareTargetsWithTheirCounter) {
  ActivityObjPlayerLvl lvl(rows(2, {10, 20, 21}));
  EXPECT_FALSE(lvl.checkActivityHasAllReceived());  // never counted: listed
  EXPECT_TRUE(lvl.checkCanReceived());
  EXPECT_EQ(states(lvl), (std::vector<int>{3, 3, 4}));
  lvl.setReceivedData({{"ActType", 2}, {"IdxLst", claimed({1, 2})}});
  EXPECT_FALSE(lvl.checkCanReceived());
  EXPECT_EQ(states(lvl), (std::vector<int>{1, 1, 4}));
  EXPECT_FALSE(lvl.checkActivityHasAllReceived());
  // An entry that names no row is skipped.
  lvl.setReceivedData({{"ActType", 2}, {"IdxLst", Json::array({{{"Idx", 99}}, {{"Idx", 3}}, {{"Idx", 4}}, {{"Idx", 5}}})}});
  lvl.checkCanReceived();
  EXPECT_TRUE(lvl.checkActivityHasAllReceived());

  ActivityObjVipLvl vip(rows(3, {2, 3}, 1, {{"EncIf", {{"EncInfo", Json::array({{{"ID", ERK_Hero}, {"Param1", 1}, {"Param2", 4}}})}}}}));
  EXPECT_TRUE(vip.checkCanReceived());
  EXPECT_EQ(states(vip), (std::vector<int>{3, 4}));
  EXPECT_EQ(vip.getCurItemEncHeroID(1), 4);
  EXPECT_EQ(ActivityObjVipLvl::getCurItemEncHeroStar(4), props::heroprop().getProp(4)->Star);
  EXPECT_EQ(ActivityObjVipLvl::getCurItemEncHeroStar(999999), 0);

  ActivityObjLastLogin login(rows(22, {0, 0, 0, 0, 0}));
  login.setReceivedData({{"ActType", 22}, {"ActCond", {{"LJDays", 3}, {"LastLT", now}}}});
  login.checkCanReceived();
  EXPECT_EQ(states(login), (std::vector<int>{3, 3, 3, 4, 4}));
  login.passToday();
  login.checkCanReceived();
  EXPECT_EQ(states(login), (std::vector<int>{3, 3, 3, 3, 4}));

  const int hero = props::heroprop().rows().front().ID;
  ActivityObjGetSpecificHero specific(rows(6, {hero, hero + 1}));
  EXPECT_FALSE(specific.checkCanReceived());
  HeroM->_addHeroFromChipById(hero, 1);
  EXPECT_TRUE(specific.checkCanReceived());
  EXPECT_EQ(states(specific), (std::vector<int>{3, 4}));
  EXPECT_EQ(specific.getCurItemHeroName(1), props::heroprop().getProp(hero)->Name.pick());
}

TEST_F(ThresholdKinds, RechargeTotalsCountInTheirWindowRoundedToCents) {
  struct Case {
    const char* what;
    int daily;
    Json cond;
    double total;
    std::vector<int> states;
  };
  const int64_t yesterday = now - kDayK;
  const Case cases[] = {
      {"daily, refreshed today", 2, {{"RcGoldNum", 6.499}, {"LstrefrT", now}}, 6.5, {1, 3, 4}},
      {"daily, refreshed yesterday", 2, {{"RcGoldNum", 100}, {"LstrefrT", yesterday}}, 0, {3, 4, 4}},
      {"daily, after the day change", 2, {{"RcGoldNum", 100}, {"LstrefrT", 0}}, 0, {3, 4, 4}},
      {"this run", 1, {{"RcGoldNum", 7}, {"ActStartT", now - 3600}, {"ActKind", 0}}, 7, {1, 3, 4}},
      {"an earlier run", 1, {{"RcGoldNum", 7}, {"ActStartT", now - 7200}, {"ActKind", 0}}, 0, {1, 4, 4}},
      {"another kind", 1, {{"RcGoldNum", 7}, {"ActStartT", now - 3600}, {"ActKind", 2}}, 0, {1, 4, 4}},
      {"no window", 1, {{"RcGoldNum", 6}}, 6, {1, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActivityObjRcGold o(rows(4, {0, 6.5, 8}, c.daily));
    o.setReceivedData({{"ActType", 4}, {"IdxLst", claimed({1})}, {"ActCond", c.cond}});
    o.checkCanReceived();
    EXPECT_DOUBLE_EQ(o.getTodayLJGold(), c.total);
    EXPECT_EQ(states(o), c.states);
  }
  ActivityObjLastRecharge money(rows(23, {6.499, 10}));
  money.setReceivedData({{"ActType", 23}, {"ActCond", {{"LJRmb", 6.5}, {"LastCT", now}}}});
  EXPECT_TRUE(money.checkCanReceived());
  EXPECT_DOUBLE_EQ(money.getCurItemNeedRecharge(1), 6.5);
  EXPECT_DOUBLE_EQ(money.getTodayLJRmb(), 6.5);
  EXPECT_DOUBLE_EQ(activityRound2(6), 6);
}

TEST_F(ThresholdKinds, ASpendTotalOfAnotherDayOrRunIsZeroed) {
  ActivityObjSpend spend(rows(luaDefine::ACT_SpendGold, {0, 50}));
  EXPECT_EQ(spend.getSpendTypeCondName(), "GoldNum");
  spend.setReceivedData({{"ActType", 5}, {"IdxLst", claimed({1})}, {"ActCond", {{"GoldNum", 60}, {"LstrefrT", now}}}});
  EXPECT_TRUE(spend.checkCanReceived());
  EXPECT_EQ(states(spend), (std::vector<int>{1, 3}));
  spend.setReceivedData({{"ActType", 5}, {"IdxLst", claimed({1})}, {"ActCond", {{"GoldNum", 60}, {"LstrefrT", now - kDayK}}}});
  EXPECT_TRUE(spend.checkCanReceived());
  EXPECT_EQ(states(spend), (std::vector<int>{3, 4}));  // the old claim no longer counts; target 0 still does
  EXPECT_EQ((*spend.receivedData())["ActCond"]["GoldNum"], 0);
  for (const auto& [type, key] : std::vector<std::pair<int, std::string>>{{7, "VitNum"}, {37, "LJBuyNum"}, {38, "LJBuyNum"}, {39, "LJCallNum"}, {2, ""}})
    EXPECT_EQ(ActivityObjSpend::spendTypeCondName(type), key) << type;
  // A total that is not there is not made.
  ActivityObjSpend vit(rows(luaDefine::ACT_SpendVit, {5}));
  vit.setReceivedData({{"ActType", 7}, {"ActCond", Json::object()}});
  vit.setTotalSpendNum(9);
  EXPECT_FALSE((*vit.receivedData())["ActCond"].contains("VitNum"));
}

TEST_F(ThresholdKinds, SingleRechargesUnlockOneRowEach) {
  ActivityObjSpecifyRecharge o(rows(60, {30, 30, 30}));
  EXPECT_FALSE(o.checkCanReceived());
  EXPECT_EQ(states(o), (std::vector<int>{4, 4, 4}));
  o.setReceivedData({{"ActType", 60}, {"IdxLst", claimed({1, 2})}, {"ActCond", {{"Num", 2}}}});
  EXPECT_FALSE(o.checkCanReceived());
  EXPECT_EQ(states(o), (std::vector<int>{1, 1, 4}));
  o.setReceivedData({{"ActType", 60}, {"IdxLst", claimed({1})}, {"ActCond", {{"Num", 2}}}});
  EXPECT_TRUE(o.checkCanReceived());
  EXPECT_EQ(states(o), (std::vector<int>{1, 3, 4}));
}

TEST_F(ThresholdKinds, TheFirstRechargeWaitsForTheFirstPurchase) {
  ActivityObjFirstRecharge o(rows(24, {0}));
  EXPECT_FALSE(o.checkCanReceived());
  vipM->init(Json{{"BuyNum", Json::array({{{"PID", 1}}})}});
  EXPECT_TRUE(o.checkCanReceived());
  EXPECT_EQ(states(o), (std::vector<int>{4}));
  EXPECT_FALSE(o.checkActivityHasAllReceived());
  o.setReceivedData({{"ActType", 24}, {"IdxLst", claimed({1})}});
  EXPECT_FALSE(o.checkCanReceived());
  EXPECT_TRUE(o.checkActivityHasAllReceived());
}

TEST_F(ThresholdKinds, TheRewardGoalsReadTheirFeatures) {
  struct Case {
    const char* what;
    int type;
    Json p1, p2;
    std::function<void()> setup;
    bool claimable;
  };
  const Case cases[] = {
      {"team level reached", 28, 20, 0, [] {}, true},
      {"team level above", 28, 21, 0, [] {}, false},
      {"a target given as text", 28, "19", 0, [] {}, true},
      {"never ranked", 32, 100, 0, [] { arenaM->initByLogin(Json{{"HTRank", 0}}); }, false},
      {"no arena record", 32, 100, 0, [] { arenaM->clear(); }, false},
      {"ranked within", 32, 100, 0, [] { arenaM->initByLogin(Json{{"HTRank", 100}}); }, true},
      {"ranked below", 32, 99, 0, [] { arenaM->initByLogin(Json{{"HTRank", 100}}); }, false},
      {"tower boxes", 33, 3, 0, [] { ClimbTowerM->init(Json{{"GetHBoxNum", 3}}); }, true},
      {"too few tower boxes", 33, 4, 0, [] { ClimbTowerM->init(Json{{"GetHBoxNum", 3}}); }, false},
      {"team power", 29, 1, 0, [] {}, false},
      // Chapter 1 ends at instance 7 and chapter 2 at 14: the chapter of
      // the next instance to fight is not cleared yet, the one before it is.
      {"campaign not loaded", 27, 1, 0, [] { InsM->clear(); }, false},
      {"chapter 1 cleared", 27, 1, 0, [] { orv::test::setCampaign(7); }, true},
      {"chapter 2 not cleared", 27, 2, 0, [] { orv::test::setCampaign(7); }, false},
      {"chapter 1's last left", 27, 1, 0, [] { orv::test::setCampaign(6); }, false},
      {"elite chapter 1 cleared", 27, 10001, 0, [] { orv::test::setCampaign(0, 0, 7); }, true},
      {"elite chapter 1 not", 27, 10001, 0, [] { orv::test::setCampaign(0, 0, 6); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setup();
    ActivityObjReward o(rows(c.type, {c.p1}, 1, {{"Target_P2", c.p2}}));
    EXPECT_EQ(o.checkCanReceived(), c.claimable);
  }
}

TEST_F(ThresholdKinds, TheHalfMonthSignOpensOnlyTodaysRow) {
  // Started three days ago at midnight in the server's zone; day 1 claimed.
  const int64_t start = TimeEventM->time(2025, 12, 28, 0, 0, 0);
  ASSERT_TRUE(TimeEventM->isToday(start + 3 * kDayK));
  auto halfMonth = [&](int64_t end) {
    std::vector<ActivityDataRow> out = rows(1, {0, 0, 0, 0, 0, 0, 0});
    for (auto& r : out) {
      r.StartTime = start;
      r.EndTime = end;
    }
    return out;
  };
  ActivityObjMiddleMonthSign sign(halfMonth(start + 7 * kDayK - 1));
  sign.setReceivedData({{"ActType", 1}, {"IdxLst", claimed({1})}});
  EXPECT_TRUE(sign.checkCanReceived());
  EXPECT_EQ(states(sign), (std::vector<int>{1, 2, 2, 3, 4, 4, 4}));
  // More rows than days before the end: the rows after it read not yet.
  ActivityObjMiddleMonthSign shortRun(halfMonth(start + 5 * kDayK - 1));
  EXPECT_TRUE(shortRun.checkCanReceived());
  EXPECT_EQ(states(shortRun), (std::vector<int>{2, 2, 2, 3, 4, 4, 4}));
}

TEST_F(ThresholdKinds, TheSignInActivityWaitsForTodaysSignIn) {
  record({SIGN_IN_ON_PASSTODAY});
  ActivityObjSign sign(rows(19, {0}));
  signM->init(Json{{"LstSignT", now}, {"SignNum", 1}, {"ReSignNum", 0}, {"SignLst", Json::array({{{"SiVipLvl", 2}}})}});
  EXPECT_FALSE(sign.checkCanReceived());
  EXPECT_TRUE(posted.empty());
  signM->init(Json{{"LstSignT", now - kDayK}, {"SignNum", 1}, {"ReSignNum", 0}, {"SignLst", Json::array({{{"SiVipLvl", 2}}})}});
  EXPECT_TRUE(sign.checkCanReceived());
  EXPECT_TRUE(sign.checkCanReceived());
  EXPECT_EQ(posted.size(), 2u);  // at every check
}

// Numbers of the progress row are the server's: none of these may reach an
// integer conversion, claim a row, open a window or name a hero.
TEST_F(ThresholdKinds, HostileProgressNumbersAreReadAsAbsent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<const char*, Json>> hostile = {
      {"NaN", nan},          {"infinity", inf},       {"1e300", 1e300},        {"-1e300", -1e300},
      {"negative", -3},      {"text", "3"},           {"fraction", 3.5},       {"uint64 max", UINT64_MAX},
      {"null", nullptr},     {"true", true},          {"object", Json::object({{"v", 3}})},
  };
  for (const auto& [what, bad] : hostile) {
    SCOPED_TRACE(what);
    // A claimed-row entry whose index is no whole number names no row; the
    // good entry next to it still counts.
    ActivityObjPlayerLvl lvl(rows(2, {10, 20, 21}));
    lvl.setReceivedData({{"ActType", 2}, {"IdxLst", Json::array({{{"Idx", bad}}, {{"Idx", 4}}})}});
    lvl.checkCanReceived();
    EXPECT_EQ(states(lvl), (std::vector<int>{3, 1, 4}));

    // A day's stamp that is no stamp opens no daily window.
    ActivityObjRcGold gold(rows(4, {0, 6.5, 8}, 2));
    gold.setReceivedData({{"ActType", 4}, {"IdxLst", claimed({1})}, {"ActCond", {{"RcGoldNum", 100}, {"LstrefrT", bad}}}});
    gold.checkCanReceived();
    EXPECT_DOUBLE_EQ(gold.getTodayLJGold(), 0);
    ActivityObjSpecifyRecharge single(rows(60, {30, 30}, 2));
    single.setReceivedData({{"ActType", 60}, {"ActCond", {{"Num", 2}, {"LastCT", bad}}}});
    EXPECT_FALSE(single.checkCanReceived());
    EXPECT_EQ(states(single), (std::vector<int>{4, 4}));

    // A reward hero id that is no id names no hero.
    ActivityObjVipLvl vip(rows(3, {2}, 1, {{"EncIf", {{"EncInfo", Json::array({{{"ID", ERK_Hero}, {"Param2", bad}}})}}}}));
    EXPECT_EQ(vip.getCurItemEncHeroID(1), 0);

    // A login-day count that is no count is left as it came.
    ActivityObjLastLogin login(rows(22, {0}));
    login.setReceivedData({{"ActType", 22}, {"ActCond", {{"LJDays", bad}, {"LastLT", now}}}});
    login.passToday();
    EXPECT_EQ((*login.receivedData())["ActCond"]["LJDays"].dump(), Json(bad).dump());
  }
  // A spend total refreshed at a stamp that is no stamp is not trusted.
  ActivityObjSpend spend(rows(luaDefine::ACT_SpendGold, {0, 50}));
  spend.setReceivedData({{"ActType", 5}, {"ActCond", {{"GoldNum", 60}, {"LstrefrT", 1e300}}}});
  spend.checkCanReceived();
  EXPECT_EQ((*spend.receivedData())["ActCond"]["GoldNum"], 0);
  // Hero goals with targets far beyond any hero count compare without
  // overflowing the conversion.
  for (int type : {luaDefine::ACT_Hero_Color, luaDefine::ACT_Hero_Star}) {
    ActivityObjReward reward(rows(type, {1e15, -1e15}, 1, {{"Target_P2", 1}}));
    reward.checkCanReceived();
    EXPECT_EQ(states(reward), (std::vector<int>{4, 4})) << type;
  }
}

TEST_F(ThresholdKinds, ARowWithoutAReadableTargetIsNeverReached) {
  // "ten" is no number: the row has no target, whatever the counter.
  ActivityObjPlayerLvl lvl(rows(2, {"ten", 5}));
  lvl.checkCanReceived();
  EXPECT_EQ(states(lvl), (std::vector<int>{4, 3}));
  EXPECT_EQ(lvl.getCurItemNeedLvl(1), 0);
  ActivityObjLastRecharge rc(rows(23, {"ten", 0}, 0));
  rc.setReceivedData({{"ActType", 23}, {"ActCond", {{"LJRmb", 12.5}}}});
  rc.checkCanReceived();
  EXPECT_EQ(states(rc), (std::vector<int>{4, 3}));
}

}  // namespace
}  // namespace orv::app::models_test
