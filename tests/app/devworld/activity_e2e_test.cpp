// The activities end to end: the built client against the built server and
// its activity fixture. The table comes one frame after the city is built
// and is kept by version; a team-level claim pays and is stored; pushed
// progress and counts reach the objects; a day change fetches the table
// again and counts one more login day, once. Then the world's claim rules
// in process, each refusal with its own code and nothing paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameDataM.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/LuaDefine.h"
#include "app/devworld/ActivityRoadClient.h"
#include "app/devworld/InProcessWorld.h"
#include "app/models/BagM.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/activity/UIActivityController.h"
#include "app/uitab/activity/menu/ActivityMenuItem.h"
#include "app/uitab/activity/menu/ActivityMenuMain.h"
#include "engine/ui/Widget.h"
#include "world/handlers/Handlers.h"

namespace orv::app {
namespace {

using Json = nlohmann::json;

class ActivityRoad : public ActivityRoadClient {
 protected:
  void enter() {
    // The team-level rows are read at level 5.
    ASSERT_NO_FATAL_FAILURE(enterWithActivities(5));
  }
  // Pushes a message to the fixture's player through the control path.
  void push(const char* name, const Json& body) {
    std::string out;
    ASSERT_EQ(server->ctl({"push", "12345", name, body.dump()}, &out), 0) << out;
  }
  bool markerAfter(int before) {
    return until([&] { return ActivityM->markerUpdates() > before; }, 30.0, 1.0 / 32);
  }
  std::vector<std::string> toasts;
};

TEST_F(ActivityRoad, TheTableArrivesWithTheCityAndIsKeptByVersion) {
  ASSERT_NO_FATAL_FAILURE(enter());
  // Running, about to start and permanent after its end have objects; an
  // ended ordinary activity has none.
  for (int64_t type : {2, 3, 4, 5, 7, 8, 18, 21, 22, 25, 37, 45, 47, 50, 53, 60, 61}) EXPECT_NE(obj(type), nullptr) << type;
  ASSERT_NE(obj(15), nullptr);  // starts in three hours
  EXPECT_EQ(obj(34), nullptr);  // ended two days ago
  EXPECT_TRUE(obj(15)->getIsReadyActive());
  // The shown list by ShowOrder, the one about to start last.
  const auto& shown = ActivityM->dataKeyArr();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().ActivityType, 15);
  for (size_t i = 1; i + 1 < shown.size(); ++i) EXPECT_LE(shown[i - 1].ShowOrder, shown[i].ShowOrder) << i;
  // The row states follow the login progress: team level 5 with its first row claimed,
  // three login days, 250 diamonds recharged.
  EXPECT_EQ(state(2, 1), 1);
  EXPECT_EQ(state(2, 2), 3);
  EXPECT_EQ(state(2, 3), 4);
  for (int64_t day = 1; day <= 3; ++day) EXPECT_EQ(state(22, day), 3) << day;
  EXPECT_EQ(state(22, 4), 4);
  EXPECT_EQ(state(4, 1), 3);
  EXPECT_EQ(state(4, 2), 4);
  EXPECT_EQ(ActivityM->getCBuyLFPNum(), 12);
  ASSERT_TRUE(ActivityM->groupBuyRec());
  EXPECT_EQ(ActivityM->groupBuyRec()->RecPNum, 120);
  EXPECT_EQ(ActivityM->getLottoLst().size(), 3u);
  EXPECT_EQ(ActivityM->mTreeLst().size(), 2u);

  // The cache holds version 9; a second fetch of the same version keeps the
  // objects, their progress and the cache.
  ASSERT_TRUE(ActivityM->actPropLocal());
  EXPECT_EQ(ActivityM->actPropLocal()->at("CliVerNum"), 9);
  const Json cached = *ActivityM->actPropLocal();
  // It is kept in the player's settings, where the next session reads it.
  ASSERT_TRUE(GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID()));
  const auto stored = GameDataM->getDataByKey(ActivityModel::kCacheKey);
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, cached);
  ActivityObjBase* level = obj(2);
  bool done = false;
  ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu, [&] { done = true; }));
  ASSERT_TRUE(until([&] { return done; }, 30.0, 1.0 / 32));
  EXPECT_EQ(obj(2), level);
  EXPECT_EQ(state(2, 1), 1);
  EXPECT_EQ(*ActivityM->actPropLocal(), cached);
}

TEST_F(ActivityRoad, ATeamLevelClaimPaysAndPushesReachTheObjects) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const ActivityDataRow* row = nullptr;
  for (const auto& r : obj(2)->getData())
    if (r.Idx == 2) row = &r;
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(obj(2)->getNeedMarker());
  const int64_t coins = Player->getCoin();
  const int64_t books = BagM->getNumById(12001);
  int before = ActivityM->markerUpdates();
  ActivityM->doReceivedReq({{"ActID", row->ActivityID}, {"Idx", row->PropIdx}});
  ASSERT_TRUE(markerAfter(before));
  EXPECT_EQ(Player->getCoin(), coins + 10000);
  EXPECT_EQ(BagM->getNumById(12001), books + 2);
  EXPECT_EQ(state(2, 2), 1);
  EXPECT_FALSE(obj(2)->getNeedMarker());  // nothing else of it is claimable

  // Pushed progress: 300 diamonds recharged make the second recharge row claimable.
  const int64_t start = obj(4)->firstDataObj()->StartTime;
  before = ActivityM->markerUpdates();
  push("msgid_P_ACTIVITY_NTF",
       {{"ActLst", Json::array({{{"ActType", 4}, {"ActStartT", start}, {"ActCond", {{"ActKind", 0}, {"RcGoldNum", 300}}}}})}});
  ASSERT_TRUE(markerAfter(before));
  EXPECT_EQ(state(4, 2), 3);
  // The counts of the group buy and the level fund, and another player's lotto win.
  push("msgid_P_GROUPBUY_AP_NTF", {{"RecPNum", 150}, {"ActStartT", obj(47)->firstDataObj()->StartTime}});
  ASSERT_TRUE(until([] { return ActivityM->groupBuyRec() && ActivityM->groupBuyRec()->RecPNum == 150; }, 30.0, 1.0 / 32));
  push("msgid_P_LVL_FUND_NUM_NTF", {{"BuyLFPNum", 13}});
  ASSERT_TRUE(until([] { return ActivityM->getCBuyLFPNum() == 13; }, 30.0, 1.0 / 32));
  push("msgid_P_LOTTO_RECORD_NTF",
       {{"NewLotto", {{"PlayerIf", {{"PlayerID", 10005}, {"Nickname", "Ember"}}}, {"GetGold", 90}, {"GetTime", start}}}});
  ASSERT_TRUE(until([] { return ActivityM->getLottoLst().size() == 4u; }, 30.0, 1.0 / 32));
}

// A new session on the same device sends the stored version, gets no rows
// and builds the table from the device's copy (marked here, so that rows
// the server sent would show), with the progress of the server.
TEST_F(ActivityRoad, ANewSessionBuildsTheTableFromTheDevicesCopy) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const int before = ActivityM->markerUpdates();
  ActivityM->doReceivedReq({{"ActID", 102}, {"Idx", 2}});
  ASSERT_TRUE(markerAfter(before));
  ASSERT_EQ(state(2, 2), 1);
  Json cached = *ActivityM->actPropLocal();
  for (Json& row : cached["activityprop"])
    if (row.value("ActID", 0) == 102) row["ActTitle"] = "冲级有礼·本机";
  ASSERT_TRUE(GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID()));
  ASSERT_TRUE(GameDataM->save(ActivityModel::kCacheKey, cached));

  client.reset();
  resetUiKitState();
  g_loginReqCache().wipe();
  sessionGlobals() = SessionGlobals{};
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([] { return ActivityM->isInitedPropFromSer(); }, 30.0, 1.0 / 32));
  ASSERT_NE(obj(2), nullptr);
  EXPECT_EQ(obj(2)->firstDataObj()->ActivityTitle, "冲级有礼·本机");
  EXPECT_EQ(*ActivityM->actPropLocal(), cached);
  EXPECT_EQ(state(2, 1), 1);
  EXPECT_EQ(state(2, 2), 1);
  EXPECT_EQ(state(2, 3), 4);
}

// The router's activity entry, wired as the client wires it: with the table
// in it shows no "still loading" toast and asks for the table again.
TEST_F(ActivityRoad, TheActivityEntryStopsToastingOnceTheTableIsIn) {
  ASSERT_NO_FATAL_FAILURE(enter());
  auto& hooks = MenuM->hooks();
  ASSERT_TRUE(hooks.activityTableReady);
  EXPECT_TRUE(hooks.activityTableReady());
  auto shown = hooks.toast;
  hooks.toast = [this, shown](const std::string& text, UIControl* parent) {
    toasts.push_back(text);
    if (shown) shown(text, parent);
  };
  MenuM->clickSignIn();
  hooks.toast = shown;
  EXPECT_TRUE(toasts.empty()) << toasts.front();
  ASSERT_TRUE(ActivityM->getActPropType());
  EXPECT_EQ(*ActivityM->getActPropType(), ActivityModel::kFetchFromMenu);
}

// The main city's resource bar opens the activity screen, which lists the
// fixture's activities of the normal tab: nothing of the reward, recharge or
// discount tabs, nothing shown elsewhere, the one about to start last.
TEST_F(ActivityRoad, TheResourceBarOpensTheScreenOnTheFixturesActivities) {
  ASSERT_NO_FATAL_FAILURE(enter());
  UIControlPtr ui;
  auto* screen = openActivityFromBar(ui);
  ASSERT_NE(screen, nullptr);
  runFor(0.5);
  const std::vector<int64_t> listed = screen->menu()->listedTypes();
  ASSERT_FALSE(listed.empty());
  auto has = [&](int64_t t) { return std::find(listed.begin(), listed.end(), t) != listed.end(); };
  for (int64_t t : {2, 3, 5, 7, 19, 20, 22, 26, 37, 38, 39}) EXPECT_TRUE(has(t)) << t;
  for (int64_t t : {4, 23, 24, 27, 28, 31, 34, 46, 47, 50, 51, 54, 59, 60, 61}) EXPECT_FALSE(has(t)) << t;
  EXPECT_EQ(listed.back(), 15);  // starts in three hours
  // The first entry is selected and its panel (or the common one) stands on the right.
  ASSERT_NE(screen->selectedMenuItem(), nullptr);
  EXPECT_EQ(screen->selectedMenuItem()->getActType(), listed.front());
  ScenesM->destroyCCSUI(ui->getRealName());
}

TEST_F(ActivityRoad, ADayChangeFetchesAgainAndCountsOneLoginDay) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_EQ(state(22, 4), 4);
  std::string out;
  ASSERT_EQ(server->ctl({"clock", "+1d"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return !ModM->lastPassTodaySteps().empty(); }, 60.0, 1.0 / 32));
  ASSERT_TRUE(until([] { return !ActivityM->isPassTodayPending(); }, 30.0, 1.0 / 32));
  runFor(1.0);
  EXPECT_EQ(obj(22)->receivedData()->at("ActCond").at("LJDays"), 4);
  EXPECT_EQ(state(22, 4), 3);
  EXPECT_EQ(state(22, 5), 4);
}

}  // namespace
}  // namespace orv::app

namespace orv::devserver::world {
namespace {

using nlohmann::json;

class ActivityClaimWorld : public test::InProcessWorldBase {
 protected:
  ActivityClaimWorld() {
    WorldServices services;
    services.admit = [](const json& r) { return Admission{0, "acct", r.value("PlayerID", int64_t{0})}; };
    services.seedRecord = [](const std::string&) {
      return json{{"PlayerIf", {{"Gold", 100}, {"Coin", 0}, {"Lvl", 5}, {"VipLvl", 2}, {"Power", 900}}},
                  {"BagIf", {{"Num", 0}}},
                  {"HeroLst", {{"HeroIf", json::array({{{"ID", 4}, {"Star", 3}, {"Color", 20}}})}}},
                  {"ArenaIf", {{"HTRank", 40}}},
                  {"ActIf", {{"ActInfo", {{"ActLst", json::array({{{"ActType", 5}, {"ActCond", {{"GoldNum", 300}}}}})}}}}}};
    };
    auto act = [](int64_t id, int type, int64_t start, int64_t end, json rows) {
      return json{{"ActID", id},       {"ActType", type}, {"ActKind", 0},       {"ActDays", 7},
                  {"DailyFlag", 0},    {"ShowOrder", 1},  {"StartTime", start}, {"EndTime", end},
                  {"ActTitle", "T"},   {"Rows", std::move(rows)}};
    };
    auto row = [](int idx, double p1, double p2, json enc) {
      return json{{"Idx", idx}, {"Target_P1", p1}, {"Target_P2", p2}, {"EncIf", {{"EncInfo", std::move(enc)}}}};
    };
    const json coin = json::array({{{"ID", 1}, {"Param1", 500}, {"Param2", 0}}});
    services.fixtures["activities"] = {
        {"Version", 3},
        {"Activities",
         json::array({act(1, 2, -100, 86400, json::array({row(1, 5, 0, coin), row(2, 6, 0, coin)})),
                      act(2, 5, -100, 86400, json::array({row(1, 300, 0, coin), row(2, 301, 0, coin)})),
                      act(3, 31, -100, 86400, json::array({row(1, 3, 1, coin), row(2, 4, 1, coin), row(3, 3, 2, coin)})),
                      act(4, 32, -100, 86400, json::array({row(1, 40, 0, coin), row(2, 39, 0, coin)})),
                      act(5, 3, -86400, -100, json::array({row(1, 1, 0, coin)})),
                      act(6, 40, -100, 86400, json::array({row(1, 1, 0, coin)})),
                      act(7, 3, -100, 86400,
                          json::array({row(1, 1, 0, json::array({{{"ID", 12}, {"Param1", 1}, {"Param2", 5}}}))})),
                      act(8, 30, -100, 86400, json::array({row(1, 20, 1, coin), row(2, 21, 1, coin)}))})}};
    startWorld(std::move(services), [](World& w) { addActivityHandlers(w); });
  }
  int64_t storedCoins() {
    std::optional<PlayerRecord> r;
    std::string error;
    EXPECT_TRUE(store->load(7, r, error)) << error;
    return r && r->section("PlayerIf") ? r->section("PlayerIf")->value("Coin", int64_t{-1}) : -1;
  }
};

TEST_F(ActivityClaimWorld, EachClaimIsCheckedOnThePlayersStateAndPaysOnce) {
  const size_t s = enter();
  EXPECT_EQ(ask(s, "msgid_P_GET_ACT_PROP_REQ", {{"CliVerNum", 3}}), (json{{"ErrCode", 0}, {"SerVerNum", 3}}));
  EXPECT_EQ(ask(s, "msgid_P_GET_ACT_PROP_REQ", {{"CliVerNum", 0}})["ActLst"].size(), 14u);
  struct Case {
    const char* what;
    int64_t act, idx;
    int err;
  };
  const Case cases[] = {
      {"team level 5 of 5", 1, 1, 0},
      {"the same row again", 1, 1, 63},
      {"team level 6 of 5", 1, 2, 64},
      {"300 diamonds spent of 300", 2, 1, 0},
      {"301 of 300", 2, 2, 64},
      {"one hero of three stars", 3, 1, 0},
      {"one hero of four stars", 3, 2, 64},
      {"two heroes of three stars", 3, 3, 64},
      {"one hero of colour 20", 8, 1, 0},
      {"one hero of colour 21", 8, 2, 64},
      {"best rank 40 within 40", 4, 1, 0},
      {"within 39", 4, 2, 64},
      {"an activity that ended", 5, 1, 62},
      {"a goal this world does not keep", 6, 1, 65},
      {"no such row", 1, 7, 53},
  };
  int paid = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json got = ask(s, "msgid_P_RCV_ACTIVITY_ENC_REQ", {{"ActID", c.act}, {"Idx", c.idx}});
    EXPECT_EQ(got.value("ErrCode", -1), c.err) << got.dump();
    if (c.err != 0) continue;
    ++paid;
    ASSERT_EQ(got["ActLst"].size(), 1u);
    const json& progress = got["ActLst"][0];
    EXPECT_EQ(progress["ActID"], c.act);
    EXPECT_EQ(progress["IdxLst"].back(), (json{{"Idx", c.idx}, {"Num", 1}}));
    EXPECT_EQ(got["EncLst"]["EncNum"], 1);
    EXPECT_EQ(got["EncLst"]["EncInfo"][0]["GoodsIf"]["GoodsIf"]["CurValue"], 500 * paid);
    EXPECT_EQ(got["CurGold"], 100);
  }
  EXPECT_EQ(storedCoins(), 500 * paid);
}

// The goals kept in other sections of the player: the first recharge, the
// chapters cleared (normal and elite), the tower's boxes, and the single
// recharges of the day.
class ActivityGoalWorld : public test::InProcessWorldBase {
 protected:
  // `recharged`: the VIP section holds a purchase; `lastRecharge`: seconds
  // from now of the day's last single recharge.
  void start(bool recharged, int64_t lastRecharge) {
    WorldServices services;
    services.admit = [](const json& r) { return Admission{0, "acct", r.value("PlayerID", int64_t{0})}; };
    services.seedRecord = [this, recharged, lastRecharge](const std::string&) {
      const int64_t now = world->clock().nowSecs();
      return json{{"PlayerIf", {{"Gold", 100}, {"Coin", 100000}, {"Lvl", 5}, {"VipLvl", 3},
                                {"VitIf", {{"CurVit", 60}, {"RefrCD", 120}}}}},
                  {"BagIf", {{"Num", 0}}},
                  {"VipIf", {{"BuyNum", recharged ? json::array({{{"VipLvl", 1}, {"Num", 1}}}) : json::array()},
                             {"VipBagLst", json::array({1})}}},
                  {"InstIf", {{"Normal", {{"InstNum", 7}}},
                              {"Elite", {{"InstNum", 7}}}}},
                  {"TowerIf", {{"GetHBoxNum", 2}}},
                  {"ActIf", {{"ActInfo", {{"ActLst", json::array({{{"ActType", 60},
                                                                    {"ActCond", {{"Num", 2}, {"LastCT", now + lastRecharge}}}}})}}}}}};
    };
    auto act = [](int64_t id, int type, int daily, json rows) {
      return json{{"ActID", id},      {"ActType", type},   {"ActKind", 0},      {"ActDays", 7},
                  {"DailyFlag", daily}, {"ShowOrder", 1},  {"StartTime", -100}, {"EndTime", 86400},
                  {"ActTitle", "T"},  {"Rows", std::move(rows)}};
    };
    const json coin = json::array({{{"ID", 1}, {"Param1", 500}, {"Param2", 0}}});
    auto row = [&](int idx, double p1) {
      return json{{"Idx", idx}, {"Target_P1", p1}, {"Target_P2", 0}, {"EncIf", {{"EncInfo", coin}}}};
    };
    services.fixtures["activities"] = {
        {"Version", 1},
        {"Activities", json::array({act(1, 24, 1, json::array({row(1, 1)})),
                                    act(2, 27, 1, json::array({row(1, 1), row(2, 2), row(3, 10001), row(4, 10002)})),
                                    act(3, 33, 1, json::array({row(1, 2), row(2, 3)})),
                                    act(4, 60, 2, json::array({row(1, 30), row(2, 30), row(3, 30)})),
                                    act(5, 21, 2, json::array({row(1, 0)}))})}};
    startWorld(std::move(services), [](World& w) { addActivityHandlers(w); });
  }
  int claim(size_t s, int64_t act, int64_t idx) {
    const json got = ask(s, "msgid_P_RCV_ACTIVITY_ENC_REQ", {{"ActID", act}, {"Idx", idx}});
    return got.value("ErrCode", -1);
  }
};

TEST_F(ActivityGoalWorld, EachGoalIsCheckedOnItsOwnSection) {
  start(true, 0);
  const size_t s = enter();
  struct Case {
    const char* what;
    int64_t act, idx;
    int err;
  };
  const Case cases[] = {
      {"the first recharge after a purchase", 1, 1, 0},
      {"the first recharge again", 1, 1, 63},
      {"chapter 1 with instance 8 next (chapter 2)", 2, 1, 0},
      {"chapter 2 with instance 8 next", 2, 2, 64},
      {"elite chapter 1 with elite 8 next", 2, 3, 0},
      {"elite chapter 2 with elite 8 next", 2, 4, 64},
      {"two tower boxes of two", 3, 1, 0},
      {"three tower boxes of two", 3, 2, 64},
      {"the first of two single recharges today", 4, 1, 0},
      {"the second", 4, 2, 0},
      {"a third that was not made", 4, 3, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(claim(s, c.act, c.idx), c.err);
  }
}

// VIP 3 with 100 diamonds, 100000 coins and the first bag bought: the second bag (38)
// sells once, the third (68) is then too dear, the fourth above the level.
TEST_F(ActivityGoalWorld, AVipBagSellsOnceFromItsLevelForItsPrice) {
  start(true, 0);
  const size_t s = enter();
  auto buy = [&](int lvl) { return ask(s, "msgid_P_BUY_VIPBAG_REQ", {{"VipLvl", lvl}}); };
  EXPECT_EQ(buy(1).value("ErrCode", -1), 63);
  EXPECT_EQ(buy(4).value("ErrCode", -1), 64);
  const json got = buy(2);
  ASSERT_EQ(got.value("ErrCode", -1), 0) << got.dump();
  EXPECT_EQ(got["VipBagLst"], json::array({1, 2}));
  EXPECT_EQ(got["CurGold"], 62);
  const json& paid = got["EncLst"]["EncInfo"];
  ASSERT_EQ(paid.size(), 3u);
  EXPECT_EQ(paid[0], (json{{"ID", 1}, {"CurValue", 140000}, {"Param2", 0}, {"Param3", 0}})) << paid.dump();
  EXPECT_EQ(paid[1]["Param2"], 16001);
  EXPECT_EQ(buy(2).value("ErrCode", -1), 63);
  EXPECT_EQ(buy(3).value("ErrCode", -1), 41);
  EXPECT_TRUE(buy(16).is_null());  // no VIP level: the session is closed
}

// The first option (6 stamina and 3000 coins for goods 16001, five a day)
// from 60 stamina: five exchanges, then the day's limit; the fourth option
// asks 60 stamina, more than is left.
TEST_F(ActivityGoalWorld, AStaminaExchangePaysItsPriceUpToItsDailyLimit) {
  start(true, 0);
  const size_t s = enter();
  auto swap = [&](int type) { return ask(s, "msgid_P_EXCHLG_VIT_REQ", {{"Type", type}}); };
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    const json got = swap(1);
    ASSERT_EQ(got.value("ErrCode", -1), 0) << got.dump();
    EXPECT_EQ(got["CurVit"], 60 - 6 * i);
    EXPECT_EQ(got["CurCoin"], 100000 - 3000 * i);
    EXPECT_EQ(got["CurGold"], 100);
    EXPECT_EQ(got["VRCD"], 120);
    EXPECT_EQ(got["Goods"], (json{{"ID", 16001}, {"Num", i}}));
    const json& entry = got["ActLst"][0]["ActCond"]["ExVitLst"][0];
    EXPECT_EQ(entry["Type"], 1);
    EXPECT_EQ(entry["Num"], i);
  }
  EXPECT_EQ(swap(1).value("ErrCode", -1), 63);
  EXPECT_EQ(swap(4).value("ErrCode", -1), 41);
  EXPECT_EQ(swap(99).value("ErrCode", -1), 53);
}

TEST_F(ActivityGoalWorld, NoPurchaseOrYesterdaysRechargesUnlockNothing) {
  start(false, -86400);
  const size_t s = enter();
  EXPECT_EQ(claim(s, 1, 1), 64);
  EXPECT_EQ(claim(s, 4, 1), 64);
}

}  // namespace
}  // namespace orv::devserver::world
