// The main city's background services against a loopback game server on the
// virtual clock, over a test city screen: the first requests in order, the
// service tick's order and the altar rule, the global timer and its stop, the
// mailbox and the foreground's return, the sweep bridge, pushed model data,
// the float bar, the level watch, the union warehouse and the duel
// invitations (accepted, refused, run out, a second one, one without its
// inviter).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/MailEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/common/events/TaskEvents.h"
#include "app/mail/MailFixture.h"
#include "app/models/BagM.h"
#include "app/models/ModDataHandlers.h"
#include "app/models/altar/AltarM.h"
#include "app/models/instance/InsM.h"
#include "app/models/ladder/ladderM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/common/FloatInfoBar.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/freePK/freepkLoading.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "app/uitab/maincity/CrossDayCheck.h"
#include "app/uitab/maincity/MainCityMailLoad.h"
#include "app/uitab/maincity/MainCitySweep.h"
#include "app/uitab/maincity/services/MainCityInvitation.h"
#include "app/uitab/maincity/services/MainCityServices.h"
#include "app/uitab/sweep/UISweepController.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// A screen with empty hooks, so whatever a test sees happen comes from the services and not from
// the screen. It stands in for the city, and a second instance later covers the city in the
// invitation tests.
class TestCity : public UIController {
 public:
  const char* className() const override { return "TestCity"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

constexpr const char* kCityLayout = "res/uitab/test/city.json";

// Puts the services on a bare city screen built from a layout written in the constructor. Nothing
// is started here: each test turns on the parts it needs, so an unrelated timer or listener can't
// add requests or events to what it counts.
class CityServices : public MailFixture {
 protected:
  CityServices() {
    files.write(kCityLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                                 "size": [1136, 640], "children": []}})");
    city = ScenesM->addCCSUI(std::make_shared<TestCity>(), kCityLayout, "city");
    EXPECT_TRUE(city);
    services = std::make_unique<MainCityServices>(city);
  }
  ~CityServices() override {
    // The services go first, while the city and the base fixture's server and clock still exist.
    // The float bar is reached through a static accessor, so it would outlive the test if it were
    // not reset. A test that has already reset the services itself is fine here, as a second reset
    // does nothing.
    services.reset();
    FloatInfoBar::reset();
  }
  // Virtual seconds in frames of a quarter second, the loopback traffic carried along.
  void live(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame instead of cutting down: 9.5 seconds give 38.5,
    // so 38 frames, and 0.75 gives 3.5, so 3. Times that are no multiple of a quarter second are
    // rounded to one; tests needing a finer step call frame directly.
    for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) {
      frame(0.25);
      pump();
    }
  }
  // The message ids in the order in which the peer holds its frames, so a comparison with a list
  // checks order as well as content.
  std::vector<int32_t> requestIds() const {
    std::vector<int32_t> out;
    for (const auto& f : peer.frames()) out.push_back(f.msgID);
    return out;
  }
  static int32_t id(const std::string& name) { return orv::test::ScriptedTcpPeer::idOf(name); }
  template <typename T>
  T* onScene() const {
    // Looks at the scene's direct children and takes the first match; something added to the
    // city's layer is not found. The pointer is borrowed, so a test that goes on using a node
    // after it may have left the scene must hold its own reference.
    for (const auto& c : scene->getChildren())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  size_t countOnScene() const {
    size_t n = 0;
    for (const auto& c : scene->getChildren()) n += dynamic_cast<T*>(c.get()) != nullptr;
    return n;
  }
  // Counts from the last time the posted list was cleared, so a test either clears it first or
  // compares with an earlier count.
  size_t postsOf(std::string_view name) const {
    size_t n = 0;
    for (const auto& p : posted) n += p.name == name;
    return n;
  }

  UIControlPtr city;
  std::unique_ptr<MainCityServices> services;
};

// ---- entry and the service tick ----

TEST_F(CityServices, TheFirstRequestsGoInTheEntrysOrderAndTheDelayedOnesFollow) {
  connect();
  // The counter belongs to the shared union model, so the test notes where it stands and checks
  // the difference rather than a fixed number.
  const int unionLoads = UnionM->firstRequests();
  services->askBlacklist();
  services->registerActivities();
  services->startMail();
  services->listenForeground();
  services->requestActivityTable();
  services->reloadUnionLater();
  ASSERT_TRUE(until([&] { return peer.frames().size() >= 2; }));
  EXPECT_EQ(requestIds(), (std::vector<int32_t>{id("msgid_P_GET_BLACKLST_REQ"), id("msgid_P_OPEN_MAIL_REQ")}));
  EXPECT_EQ(bodies("msgid_P_OPEN_MAIL_REQ"), (std::vector<Json>{{{"Ext", 0}}}));
  // The activity table on the next frame, the union's load half a second on.
  frame(0.01);
  ASSERT_TRUE(until([&] { return peer.frames().size() >= 3; }));
  EXPECT_EQ(requestIds().back(), id("msgid_P_GET_ACT_PROP_REQ"));
  // Time since the calls is now 0.01 + 0.45 = 0.46 seconds, just short of the half second; the
  // next 0.05 brings it to 0.51. The steps straddle the delay so that a load that came too early
  // or too late would both show.
  frame(0.45);
  EXPECT_EQ(UnionM->firstRequests(), unionLoads);
  frame(0.05);
  EXPECT_EQ(UnionM->firstRequests(), unionLoads + 1);
  // A further second without another load shows that the delayed call runs once and doesn't
  // repeat.
  frame(1);
  EXPECT_EQ(UnionM->firstRequests(), unionLoads + 1);
}

TEST_F(CityServices, AStopBeforeTheDelayedRequestsCancelsThem) {
  connect();
  const int unionLoads = UnionM->firstRequests();
  services->requestActivityTable();
  services->reloadUnionLater();
  // No frame has run since the two calls, so both are still pending here. The two seconds that
  // follow are longer than either delay, and the peer and the counter must still show nothing.
  services->stop();
  live(2);
  EXPECT_TRUE(peer.framesNamed("msgid_P_GET_ACT_PROP_REQ").empty());
  EXPECT_EQ(UnionM->firstRequests(), unionLoads);
}

TEST_F(CityServices, TheUnionWarehouseNoticeUpdatesTheGoodsWhateverItsErrCode) {
  connect();
  services->registerUnionWarehouse();
  UnionGoodM->setGoodLst(Json::array({{{"GoodsIf", {{"ID", 12001}, {"Num", 1}}}}}));
  // An error body may still carry the goods the change touched.
  peer.push("msgid_P_UGOODS_CHANGE_NTF",
            Json{{"ErrCode", 3}, {"GoodsLst", {{{"GoodsIf", {{"ID", 12001}, {"Num", 4}}}}}}}.dump());
  ASSERT_TRUE(until([&] { return UnionGoodM->updates() == 1; }));
  // The pushed entry replaces the one with the same ID, 12001, so its number goes from 1 to 4
  // although the body carries ErrCode 3.
  EXPECT_EQ(UnionGoodM->goods().at(12001)["GoodsIf"]["Num"], 4);
  // Without a list nothing changes.
  peer.push("msgid_P_UGOODS_CHANGE_NTF", Json{{"ErrCode", 0}}.dump());
  // There is no state to wait for when nothing should change, so the test gives the push a fixed
  // time to arrive before it looks at the count.
  live(0.5);
  EXPECT_EQ(UnionGoodM->updates(), 1);
}

TEST_F(CityServices, TheTickShowsTheWorldBossFirstAndPostsTheAltarMarkerByItsRule) {
  record({ALTAR_CAN_CALL, MINE_MARKER_CHECK});
  // The hook writes into the same list as the recorded bus events, which lets one comparison check
  // the order of a direct call and of posted events. The second hook, for the entry panel's day
  // change, isn't needed by a tick.
  services->setHooks({[&](int status) { posted.push_back({"boss", Json(status)}); }, nullptr});
  // Midday, so that a free coin summon ten minutes ago still falls today.
  const int64_t now = TimeEventM->time(2026, 3, 14, 12, 0, 0);
  TimeEventM->syncSevTime(now);
  // One altar state and whether the marker is due. The fields coinIn and diamondIn are the seconds
  // still left on the two cooldowns, with 0 meaning just ready; used is the number of free coin
  // summons already taken.
  struct Case {
    const char* what;
    bool record;
    int64_t used, coinIn, diamondIn;
    bool marker;
  } cases[] = {
      {"no altar record yet", false, 0, 0, 0, false},
      {"a free coin summon ready", true, 0, 0, 600, true},
      {"coin cooldown running, diamond ready", true, 0, 300, 0, true},
      {"coin summons used up, diamond ready", true, 5, 0, 0, true},
      {"coin summons used up, diamond running", true, 5, 0, 60, false},
      {"both cooldowns running", true, 1, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without a record, so the first one really runs with none and no later case
    // sees the times of the one before.
    altarM->clear();
    if (c.record)
      altarM->init(Json{{"FirstInTime", now - 86400},
                        {"CoinFreeClNum", c.used},
                        {"CoinLastFreeClT", now - 600 + c.coinIn},
                        {"DmdLastFreeClT", now - 82800 + c.diamondIn},
                        {"DmdByOneNum", 0},
                        {"SoulNum", 0}});
    posted.clear();
    services->serviceTick();
    // The world boss first, the mines' step after the merchant's, the altar last.
    std::vector<std::string> want{"boss", std::string(MINE_MARKER_CHECK)};
    if (c.marker) want.push_back(std::string(ALTAR_CAN_CALL));
    EXPECT_EQ(postedNames(), want);
    if (c.marker) {
      EXPECT_EQ(posted.back().payload["marker"], true);
    }
  }
}

TEST_F(CityServices, TheServiceTimerTicksEverySecondUnderAPausedCityAndStopsOnExit) {
  int ticks = 0;
  services->setHooks({[&](int) { ++ticks; }, nullptr});
  services->startServiceTimer();
  EXPECT_TRUE(services->serviceTimerRunning());
  // The timer must not depend on the city's own running state, as the ticks have to go on while
  // the city is paused.
  city->pause();  // another screen covers the city
  frame(0.99);
  EXPECT_EQ(ticks, 0);
  frame(0.02);
  EXPECT_EQ(ticks, 1);
  // The clock stands at 1.01 seconds, so twelve more quarter-second frames take it to 4.01, past
  // the marks at 2, 3 and 4. That makes four ticks in all.
  live(3);
  EXPECT_EQ(ticks, 4);
  services->stop();
  EXPECT_FALSE(services->serviceTimerRunning());
  live(3);
  EXPECT_EQ(ticks, 4);
  // The services gone with a timer started: nothing is reached.
  auto other = std::make_unique<MainCityServices>(city);
  other->setHooks({[&](int) { ++ticks; }, nullptr});
  other->startServiceTimer();
  other.reset();
  live(2);
  EXPECT_EQ(ticks, 4);
}

// ---- mailbox and foreground ----

TEST_F(CityServices, EachMailboxLoadPostsTheUnreadChangeOnceAndTheForegroundAsksAgain) {
  connect();
  const int64_t t = TimeEventM->getTimes();
  const std::string box =
      Json{{"ErrCode", 0}, {"MailIf", {{"MailLst", {rewardEnvelope(1, 1, t, 0), rewardEnvelope(2, 1, t, 1)}}}}}.dump();
  // The answer is scripted before the mailbox starts, because the first request goes out at once
  // from startMail.
  peer.answer("msgid_P_OPEN_MAIL_REQ", "msgid_P_OPEN_MAIL_ACK", box);
  services->startMail();
  services->listenForeground();
  services->startEvil();
  ASSERT_TRUE(until([&] { return services->mailLoad()->repliesTaken() == 1; }));
  EXPECT_EQ(MailM->getUnreadNum(), 1);
  // How many times one load posts the event is not fixed here; the number is noted and serves as
  // the measure for the later loads.
  const size_t unreadPosts = postsOf(MAIL_UNREAD_CHANGE);
  // An error reply changes nothing and posts nothing.
  peer.answer("msgid_P_OPEN_MAIL_REQ", "msgid_P_OPEN_MAIL_ACK", R"({"ErrCode":41})");
  priShopM->shopIsOpen = false;
  peer.clearFrames();
  ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT);
  // The test waits for the prompt, not for the reply count: an error reply isn't counted, as the
  // count goes from 1 straight to 2 at the next good load.
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts, (std::vector<int>{41}));
  EXPECT_EQ(MailM->getUnreadNum(), 1);
  EXPECT_EQ(postsOf(MAIL_UNREAD_CHANGE), unreadPosts);
  // With shopIsOpen false the foreground's return asks for the mailbox alone. The same event is
  // posted again below with the flag true, and then the second request must appear.
  EXPECT_TRUE(peer.framesNamed("msgid_P_GET_GDPLAYERIF_REQ").empty());
  // With the merchant in the city the guard is asked for too, quietly.
  peer.answer("msgid_P_OPEN_MAIL_REQ", "msgid_P_OPEN_MAIL_ACK", box);
  priShopM->shopIsOpen = true;
  peer.clearFrames();
  ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT);
  ASSERT_TRUE(until([&] { return services->mailLoad()->repliesTaken() == 2; }));
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_GET_GDPLAYERIF_REQ").empty(); }));
  EXPECT_EQ(postsOf(MAIL_UNREAD_CHANGE), 2 * unreadPosts);  // a load posts as the first did
  // One return to the foreground makes one mailbox request; a listener registered twice would show
  // here as two.
  EXPECT_EQ(peer.framesNamed("msgid_P_OPEN_MAIL_REQ").size(), 1u);
  EXPECT_EQ(bodies("msgid_P_GET_GDPLAYERIF_REQ"), (std::vector<Json>{{{"Ext", 0}}}));
  // After the exit the foreground asks nothing more.
  services->stop();
  peer.clearFrames();
  ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT);
  live(1);
  EXPECT_TRUE(peer.frames().empty());
}

// ---- sweeps ----

TEST_F(CityServices, SweepsWriteCardsDiamondsAndEliteDaysAndShowOverTheCityWithoutAnOwner) {
  connect();
  record({SWEEP_SUCCESS});
  services->startSweep();
  // An update before any click, or for another target, changes nothing.
  ObjNotificationM->postEvent(MainCitySweep::kUpdateEvent, EventData{{"target", 7}, {"n", 1}});
  EXPECT_FALSE(services->sweep()->sweepButtonInfo());
  ObjNotificationM->postEvent(MainCitySweep::kClickEvent, EventData{{"target", 7}, {"n", 1}});
  // Target 8 is not the clicked one, so the record keeps target 7 with n 1. The next update names
  // target 7 and replaces n with 3.
  ObjNotificationM->postEvent(MainCitySweep::kUpdateEvent, EventData{{"target", 8}, {"n", 2}});
  EXPECT_EQ(*services->sweep()->sweepButtonInfo(), (Json{{"target", 7}, {"n", 1}}));  // without the bus's name
  ObjNotificationM->postEvent(MainCitySweep::kUpdateEvent, EventData{{"target", 7}, {"n", 3}});
  EXPECT_EQ(*services->sweep()->sweepButtonInfo(), (Json{{"target", 7}, {"n", 3}}));

  // The start of 12 matches neither case. The replies name 9 and then 8, and the bag must hold
  // just those numbers: the count is set from the reply's CurOhINum, not lowered by the two sweeps
  // in LPNum.
  BagM->setGoodsNumByID(SWEEP_CARD_ID, 12, false);
  struct Case {
    int id;
    int cards;
  } cases[] = {{3, 9}, {ELITE_BASE_ID + 3, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The count before the push is noted, so the wait below ends with this case's reply and not
    // with the one from the case before.
    const int taken = services->sweep()->repliesTaken();
    posted.clear();
    peer.push("msgid_P_ONHOOK_ACK", Json{{"ErrCode", 0},
                                         {"InsType", INS_TYPE_NOR},
                                         {"CurOhINum", c.cards},
                                         {"CurGold", 40 + c.cards},
                                         {"ItemID", 0},
                                         {"InsIf", {{"ID", c.id}, {"LPNum", 2}, {"LPTime", TimeEventM->getTimes()}}}}
                                        .dump());
    ASSERT_TRUE(until([&] { return services->sweep()->repliesTaken() == taken + 1; }));
    EXPECT_EQ(BagM->getNumById(SWEEP_CARD_ID), c.cards);
    EXPECT_EQ(Player->getGold(), 40 + c.cards);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].payload["insID"], c.id);
  }
  // No screen owns a sweep panel: the result is on the city's layer, with the button's record.
  auto result = UISweepController::current().lock();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->uiCPtr()->getLayer(), city->getLayer());
  // The panel takes over the button's record as it stood at the last update, n 3. The update
  // posted next must then change the open panel's copy as well as the stored one.
  EXPECT_EQ(result->sweepButtonInfo(), (Json{{"target", 7}, {"n", 3}}));
  // An update for its target reaches the open result.
  ObjNotificationM->postEvent(MainCitySweep::kUpdateEvent, EventData{{"target", 7}, {"n", 4}});
  EXPECT_EQ(result->sweepButtonInfo(), (Json{{"target", 7}, {"n", 4}}));
  // The result is reached through a static accessor, so it is closed here rather than left open
  // for whatever runs next.
  result->close();
}

TEST_F(CityServices, ASpecialLinesSweepListsItsRoundsUnderItsLevelsName) {
  connect();
  services->startSweep();
  orv::test::LogCapture logs;
  // Two sweeps of the arcane line's first level, whose id lies above the elite band.
  const int level = MAGIC_START_INS_ID + 1;
  const int taken = services->sweep()->repliesTaken();
  peer.push("msgid_P_ONHOOK_ACK", Json{{"ErrCode", 0},
                                       {"InsID", level},
                                       {"Num", 2},
                                       {"InsType", INS_TYPE_MID_SPE},
                                       {"CurOhINum", 0},
                                       {"CurGold", 40},
                                       {"ItemID", 0},
                                       {"InsIf", {{"InsIf", Json::array({{{"InsID", level}, {"Score", 3}}})}, {"Num", 2}}}}
                                      .dump());
  ASSERT_TRUE(until([&] { return services->sweep()->repliesTaken() == taken + 1; }));
  auto result = UISweepController::current().lock();
  ASSERT_TRUE(result);
  // One line for each of the two sweeps named by Num, although the inner list holds a single
  // level.
  ASSERT_EQ(result->lines().size(), 2u);
  const std::string name = InsM->getInsById(level).getName();
  // Finding an empty string succeeds in any text, so without this check the next one would pass
  // even if the level had no name.
  ASSERT_FALSE(name.empty());
  EXPECT_NE(result->lines()[1].find(name), std::string::npos) << result->lines()[1];
  EXPECT_FALSE(logs.contains("out of range"));
  result->close();
}

// ---- pushes ----

TEST_F(CityServices, PushedModelDataReachTheirHandlersAndBadRecordsAreSkipped) {
  connect();
  // Shared with the handler, which outlives the case in the process's table.
  auto got = std::make_shared<std::vector<Json>>();
  modDataHandlers().set(90001, [got](const Json& r) { got->push_back(r); });
  services->registerModData();
  orv::test::LogCapture logs;
  // A record that is no JSON, one without BuildID, one for an unknown id,
  // and a Num shorter than the list: the readable ones within Num apply.
  peer.push("msgid_P_MODDATA_NTF", Json{{"Num", 4},
                                        {"ModIf",
                                         {{{"BuildID", 90001}, {"ModData", "{not json"}},
                                          {{"ModData", R"({"a":1})"}},
                                          {{"BuildID", 90002}, {"ModData", R"({"b":1})"}},
                                          {{"BuildID", 90001}, {"ModData", R"({"c":1})"}},
                                          {{"BuildID", 90001}, {"ModData", R"({"d":1})"}}}}}
                                       .dump());
  ASSERT_TRUE(until([&] { return !got->empty(); }));
  // Num 4 ends the walk before the fifth record. Of the first four, one is no JSON, one lacks its
  // BuildID and one has an id without a handler, so the fourth, with c, is the single one to
  // arrive. A bad record is skipped and doesn't end the walk.
  EXPECT_EQ(*got, (std::vector<Json>{{{"c", 1}}}));
  EXPECT_TRUE(logs.contains("no JSON record"));
  EXPECT_TRUE(logs.contains("no readable BuildID"));
  // A list shorter than Num is walked to its end.
  got->clear();
  peer.push("msgid_P_MODDATA_NTF", Json{{"Num", 9}, {"ModIf", {{{"BuildID", 90001}, {"ModData", "{}"}}}}}.dump());
  ASSERT_TRUE(until([&] { return got->size() == 1; }));
  // The table belongs to the process, so the handler is replaced by one that does nothing;
  // otherwise a later push for this id would still fill this test's list.
  modDataHandlers().set(90001, [](const Json&) {});
}

TEST_F(CityServices, TheUnionWarehousePushIsTakenWithAnyErrCodeAndWithoutAPrompt) {
  connect();
  services->registerUnionWarehouse();
  UnionGoodM->setGoodLst(Json::array());
  const Json goods = Json::array({{{"GoodsID", 20001}, {"Num", 3}}});
  peer.push("msgid_P_UGOODS_CHANGE_NTF", Json{{"ErrCode", 7}, {"GoodsLst", goods}}.dump());
  ASSERT_TRUE(until([&] { return UnionGoodM->updates() == 1; }));
  // Other replies with an error code do raise a prompt, as the mailbox's does with 41. This push
  // must be taken without one although its code is 7.
  EXPECT_TRUE(prompts.empty());
}

// ---- float bar and level watch ----

TEST_F(CityServices, GainsQueueOneFloatBarEachAndEventsWithoutTheirFieldAreIgnored) {
  services->listenFloatBar();
  ObjNotificationM->postEvent(PLAYER_ADD_ENC, EventData{{"addedNum", 5}});
  ObjNotificationM->postEvent(SHOW_ADD_GOODS, EventData{{"addedNum", 5}});
  // The first event lacks ERK_ID and the second goodID. Neither creates a bar, so the bar comes
  // into being with the first gain that can be shown.
  EXPECT_EQ(FloatInfoBar::current(), nullptr);
  ObjNotificationM->postEvent(PLAYER_ADD_ENC, EventData{{"ERK_ID", ERK_Coin}, {"addedNum", 120}});
  ObjNotificationM->postEvent(SHOW_ADD_GOODS, EventData{{"goodID", SWEEP_CARD_ID}, {"addedNum", 2}});
  ASSERT_NE(FloatInfoBar::current(), nullptr);
  EXPECT_EQ(FloatInfoBar::current()->barLst().size(), 2u);
  EXPECT_TRUE(FloatInfoBar::current()->isPlaying());
  // Stopping ends the listening but leaves the bar and its queue: the gain posted afterwards must
  // not make it three.
  services->stop();
  ObjNotificationM->postEvent(PLAYER_ADD_ENC, EventData{{"ERK_ID", ERK_Coin}, {"addedNum", 1}});
  EXPECT_EQ(FloatInfoBar::current()->barLst().size(), 2u);
}

TEST_F(CityServices, ALevelJumpOfSeveralLevelsOpensOneLivenessBoxForTheNewLevel) {
  record({TASK_LIVE_BOX_OPEN});
  // The level is set before the watch starts, so 6 becomes its starting point and is not itself
  // seen as a rise.
  Player->setLvl(6);
  services->startLevelWatch();
  EXPECT_EQ(services->watchedLevel(), 6);
  Player->setLvl(6);  // the same level: the tasks are not touched
  ObjNotificationM->postEvent(PLAYER_DATA_UPDATE);
  EXPECT_EQ(postsOf(TASK_LIVE_BOX_OPEN), 0u);
  Player->setLvl(20);  // over level 10's box: one check, for level 20
  // No event is posted by hand here, so setting a new level is enough to reach the watch. The jump
  // from 6 to 20 passes level 10, yet it makes one post, with box 4 for level 20. The plain data
  // update below adds none, as the level is unchanged.
  ASSERT_EQ(postsOf(TASK_LIVE_BOX_OPEN), 1u);
  EXPECT_EQ(posted.back().payload["prop"]["LiveBoxID"], 4);
  EXPECT_EQ(services->watchedLevel(), 20);
  ObjNotificationM->postEvent(PLAYER_DATA_UPDATE);
  EXPECT_EQ(postsOf(TASK_LIVE_BOX_OPEN), 1u);
}

// ---- the day change ----

TEST_F(CityServices, TheNewDayRunsTheEntryPanelsDayBeforeTheTasksEventAndResetsTheAltarWithoutItsRecord) {
  connect();
  record({TASK_PASSTODAY_UPDATE, PASS_TODAY_EVENT, ALTAR_PASSTODAY_UPDATE});
  altarM->init(Json{{"FirstInTime", 0},
                    {"CoinFreeClNum", 3},
                    {"CoinLastFreeClT", 0},
                    {"DmdLastFreeClT", 0},
                    {"DmdByOneNum", 0},
                    {"SoulNum", 0}});
  // The second hook is the entry panel's day change. It writes into the recorded list so that its
  // place among the bus events can be checked.
  services->setHooks({nullptr, [&] { posted.push_back({"entry panel", Json()}); }});
  TimeEventM->syncSevTime(TimeEventM->time(2026, 3, 14, 23, 59, 50));
  peer.answer("msgid_P_CROSS_DAY_REQ", "msgid_P_CROSS_DAY_ACK", R"({"ErrCode":0,"TaskFlag":0})");
  services->startCrossDayTimer();
  // The clock starts ten seconds before midnight, so 14 seconds take it to 00:00:04 of the next
  // day, with some time for the request and its answer.
  live(14);
  // The wait is for the last event of the expected order, so the three entries before it must be
  // in the list by then.
  ASSERT_TRUE(until([&] { return postsOf(PASS_TODAY_EVENT) == 1; }));
  EXPECT_EQ(postedNames(),
            (std::vector<std::string>{std::string(ALTAR_PASSTODAY_UPDATE), "entry panel",
                                      std::string(TASK_PASSTODAY_UPDATE), std::string(PASS_TODAY_EVENT)}));
  // The count falls from 3 to 0 although no altar reply was scripted: the day change resets it on
  // the client's side.
  EXPECT_EQ(altarM->data().cnFreeNum, 0);
  EXPECT_EQ(services->crossDay()->notedDate(), "2026-03-15");
}

// ---- invitations ----

Json invitation(int64_t id, const std::string& name) {
  const Json base = {{"PlayerID", id}, {"MID", 3}, {"Lvl", 31}, {"Nickname", name}};
  const Json heroFmt = {{"Num", 1}, {"HeroLst", {{{"HeroID", 101}, {"Lvl", 30}, {"Star", 2}, {"Color", 4}}}}};
  return {{"ChalIf", {{"PlayerIf", {{"BaseIf", base}, {"HeroFmt", heroFmt}}}, {"State", 1}}}};
}

// Adds a connection and the registered invitations. The inv helper dereferences the services'
// invitation object, so it must not be called once a test has destroyed the services. The invite
// helper just sends the push; the caller has to wait for its effect.
class CityInvitations : public CityServices {
 protected:
  CityInvitations() {
    connect();
    services->registerInvitations();
  }
  MainCityInvitation& inv() { return *services->invitation(); }
  void invite(int64_t id, const std::string& name) { peer.push("msgid_P_BT_INVT_NTF", invitation(id, name).dump()); }
};

TEST_F(CityInvitations, AnInvitationWaitsForTheCityInFrontShowsOnceAndNeverTakesATouchBegunBelow) {
  // What may stand over the city when the push comes, and how it goes.
  struct Cover {
    const char* what;
    // Calling put covers the city and returns the function that undoes it, so the loop below can
    // do its checks in between. The returned functions hold their own reference to the screen or
    // pop-up they remove.
    std::function<std::function<void()>()> put;  // covers the city; returns the uncovering
  };
  const Cover covers[] = {
      {"another screen", [&] {
         auto other = ScenesM->addCCSUI(std::make_shared<TestCity>(), kCityLayout, "other");
         return std::function<void()>([other] { ScenesM->destroyCCSUI(other->getRealName()); });
       }},
      {"a pop-up on the scene", [&] {
         auto popup = CenterLayout::create(true);
         scene->addChild(popup, 500);
         return std::function<void()>([popup] { popup->removeFromParent(); });
       }},
      {"a pop-up on the city's layer", [&] {
         auto popup = CenterLayout::create(true);
         city->getLayer()->addChild(popup, 500);
         return std::function<void()>([popup] { popup->removeFromParent(); });
       }},
      {"a finger on the city", [&] {
         // The press lands in the middle of the 1136 by 640 layout. The finger stays down until
         // the uncovering call, so the invitation has to wait for the release too.
         touch(engine::TouchPhase::Began, 568, 320);
         // The finger lifts where the dialog's accept button will stand.
         return std::function<void()>([this] { touch(engine::TouchPhase::Ended, 568 + 80, 320 - 120); });
       }},
  };
  int64_t inviter = 7100;
  for (const Cover& c : covers) {
    SCOPED_TRACE(c.what);
    peer.clearFrames();
    auto uncover = c.put();
    // The id rises with each cover, from 7101 to 7104, so no round repeats an inviter who was
    // already answered. The second inviter is 500 higher and can't meet any of them.
    invite(++inviter, "Rook");
    ASSERT_TRUE(until([&] { return inv().waiting(); }));
    live(3);
    EXPECT_FALSE(inv().dialogOpen());
    EXPECT_EQ(onScene<UIImageMsg>(), nullptr);
    // The same inviter again is the same invitation; another one hears no at once.
    invite(inviter, "Rook");
    invite(inviter + 500, "Finch");
    ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_PROC_INVT_REQ").empty(); }));
    EXPECT_EQ(bodies("msgid_P_PROC_INVT_REQ"), (std::vector<Json>{{{"IsAcpt", 0}, {"ChalID", inviter + 500}}}));
    // This acknowledges the refusal sent to the second inviter while the first invitation still
    // waits. It must not use up that invitation, which has to open once the city is uncovered.
    peer.push("msgid_P_PROC_INVT_ACK", "{}");
    uncover();
    live(0.5);
    ASSERT_TRUE(inv().dialogOpen());
    EXPECT_FALSE(inv().waiting());
    EXPECT_EQ(countOnScene<UIImageMsg>(), 1u);
    EXPECT_EQ(inv().inviterId().value_or(0), inviter);
    // No answer came from a touch that began before the dialog.
    EXPECT_EQ(peer.framesNamed("msgid_P_PROC_INVT_REQ").size(), 1u);
    EXPECT_FALSE(onScene<UIImageMsg>()->accepted());
    // Answered, it goes and does not come back.
    onScene<UIImageMsg>()->pressRefuse();
    peer.push("msgid_P_PROC_INVT_ACK", "{}");
    ASSERT_TRUE(until([&] { return !inv().dialogOpen(); }));
    live(2);
    EXPECT_EQ(onScene<UIImageMsg>(), nullptr);
    EXPECT_EQ(peer.framesNamed("msgid_P_PROC_INVT_REQ").size(), 2u);
  }
}

TEST_F(CityInvitations, AnAcceptedInvitationAnswersAndOpensTheLoadingOnlyOnTheAcknowledgement) {
  invite(7001, "Rook");
  ASSERT_TRUE(until([&] { return inv().dialogOpen(); }));
  auto* dialog = onScene<UIImageMsg>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getLocalZOrder(), MainCityInvitation::kDialogZ);
  EXPECT_EQ(dialog->card().name, "Rook");
  EXPECT_EQ(dialog->card().lvl, 31);
  EXPECT_EQ(ladderM->getEnemyObj()->getID(), 7001);
  // Reading the sounds also empties the list, so the comparison after the press sees the press's
  // sound alone.
  sounds();
  dialog->pressAccept();
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_PROC_INVT_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_PROC_INVT_REQ"), (std::vector<Json>{{{"IsAcpt", 1}, {"ChalID", 7001}}}));
  EXPECT_EQ(sounds(), (std::vector<std::string>{MainCityInvitation::kAcceptSound}));
  // The answer is sent, but the dialog stays and no loading screen opens until the server has
  // acknowledged it.
  EXPECT_TRUE(inv().dialogOpen());
  EXPECT_EQ(onScene<freepkLoading>(), nullptr);
  peer.push("msgid_P_PROC_INVT_ACK", R"({"ErrCode":0})");
  ASSERT_TRUE(until([&] { return !inv().dialogOpen(); }));
  auto* loading = onScene<freepkLoading>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->getLocalZOrder(), MainCityInvitation::kLoadingZ);
  const PvpLoadingData& shown = loading->data();
  EXPECT_EQ(shown.tagerData.id, 7001);
  EXPECT_EQ(shown.tagerData.mid, 3);
  EXPECT_EQ(shown.tagerData.nickname, "Rook");
  // The invitation has no guild name, and the loading screen gets an empty one in its place. In
  // the hero below, color 4 comes before star 2, the reverse of their order in the pushed record.
  EXPECT_EQ(shown.tagerData.guildName, "");
  EXPECT_EQ(shown.tagerHeroLst, (std::vector<PvpLoadingHero>{{101, 30, 4, 2}}));
  EXPECT_EQ(shown.loadingID, 9001);
}

TEST_F(CityInvitations, ARefusalOrTheRunOutCountdownAnswersNoAndOnlyClosesTheDialog) {
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton);
    peer.clearFrames();
    invite(7002, "Wren");
    ASSERT_TRUE(until([&] { return inv().dialogOpen(); }));
    auto* dialog = onScene<UIImageMsg>();
    ASSERT_NE(dialog, nullptr);
    // The refused dialog shrinks away and leaves; the test still taps it.
    auto keep = dialog->shared_from_this();
    sounds();
    if (byButton) {
      dialog->pressRefuse();
    } else {
      live(9.5);
      EXPECT_EQ(dialog->secondsLeft(), 1);
      EXPECT_TRUE(peer.framesNamed("msgid_P_PROC_INVT_REQ").empty());
      // After 9.5 seconds one second is still shown and nothing is sent. Three more frames bring
      // the time to 10.25, past the ten seconds, and the refusal goes out by itself.
      live(0.75);
    }
    ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_PROC_INVT_REQ").empty(); }));
    EXPECT_EQ(bodies("msgid_P_PROC_INVT_REQ"), (std::vector<Json>{{{"IsAcpt", 0}, {"ChalID", 7002}}}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{MainCityInvitation::kRefuseSound}));
    // A second tap after the answer sends nothing more.
    dialog->pressAccept();
    peer.push("msgid_P_PROC_INVT_ACK", "{}");
    ASSERT_TRUE(until([&] { return !inv().dialogOpen(); }));
    EXPECT_EQ(peer.framesNamed("msgid_P_PROC_INVT_REQ").size(), 1u);
    EXPECT_EQ(onScene<freepkLoading>(), nullptr);
    // The dialog counts as closed on the acknowledgement, but its node is still shrinking; the
    // half second lets it leave the scene.
    live(0.5);
    EXPECT_EQ(onScene<UIImageMsg>(), nullptr);
  }
}

TEST_F(CityInvitations, ASecondInvitationIsRefusedAtOnceAndTheOpenDialogAnswersItsOwnInviter) {
  invite(7001, "Rook");
  ASSERT_TRUE(until([&] { return inv().dialogOpen(); }));
  invite(7003, "Finch");
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_PROC_INVT_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_PROC_INVT_REQ"), (std::vector<Json>{{{"IsAcpt", 0}, {"ChalID", 7003}}}));
  EXPECT_EQ(countOnScene<UIImageMsg>(), 1u);
  EXPECT_EQ(ladderM->getEnemyObj()->getID(), 7001);
  // The refusal's acknowledgement leaves the open dialog alone.
  peer.push("msgid_P_PROC_INVT_ACK", "{}");
  // Two answers may be under way at different times, so an acknowledgement has to be matched with
  // the answer it belongs to. This one belongs to the refusal of 7003 and brings the number out to
  // 0, without closing the dialog of 7001.
  ASSERT_TRUE(until([&] { return inv().answersOut() == 0; }));
  EXPECT_TRUE(inv().dialogOpen());
  onScene<UIImageMsg>()->pressAccept();
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_PROC_INVT_REQ").size() == 2; }));
  EXPECT_EQ(bodies("msgid_P_PROC_INVT_REQ").back(), (Json{{"IsAcpt", 1}, {"ChalID", 7001}}));
  peer.push("msgid_P_PROC_INVT_ACK", "{}");
  ASSERT_TRUE(until([&] { return !inv().dialogOpen(); }));
  ASSERT_NE(onScene<freepkLoading>(), nullptr);
  // The loading screen must show the inviter who was accepted, not 7003, whose invitation came
  // later.
  EXPECT_EQ(onScene<freepkLoading>()->data().tagerData.id, 7001);
}

TEST_F(CityInvitations, InvitationsNamingThePlayerOrTheOpenDialogsInviterAreIgnored) {
  const int64_t me = Player->getID();
  invite(me, "Self");
  live(1);
  EXPECT_FALSE(inv().dialogOpen());
  invite(7001, "Rook");
  ASSERT_TRUE(until([&] { return inv().dialogOpen(); }));
  // Neither is refused: a refusal naming Rook would answer for his open dialog.
  for (int64_t id : {me, int64_t{7001}}) invite(id, "Again");
  live(1);
  EXPECT_TRUE(peer.framesNamed("msgid_P_PROC_INVT_REQ").empty());
  EXPECT_EQ(inv().answersOut(), 0u);
  EXPECT_EQ(countOnScene<UIImageMsg>(), 1u);
  EXPECT_EQ(inv().inviterId().value_or(0), 7001);
  EXPECT_EQ(ladderM->getEnemyObj()->getID(), 7001);
}

TEST_F(CityInvitations, AnAcceptanceIsNeverFollowedByTheCountdownsRefusal) {
  invite(7001, "Rook");
  ASSERT_TRUE(until([&] { return inv().dialogOpen(); }));
  live(4);
  // Pressed twice on purpose: the request list below must hold a single acceptance, so the first
  // press has to use up the dialog's answer.
  onScene<UIImageMsg>()->pressAccept();
  onScene<UIImageMsg>()->pressAccept();
  // Four seconds before the press and eight after it make twelve, past the end of the countdown.
  // Without an acknowledgement the dialog stays open, and the answer stays 1.
  live(8);  // past the ten seconds, no acknowledgement yet
  EXPECT_EQ(bodies("msgid_P_PROC_INVT_REQ"), (std::vector<Json>{{{"IsAcpt", 1}, {"ChalID", 7001}}}));
  EXPECT_TRUE(inv().dialogOpen());
  EXPECT_EQ(inv().lastAnswer().value_or(-1), 1);
}

TEST_F(CityInvitations, BadInvitationsAndAnswersLoseNothingAndHangNothing) {
  orv::test::LogCapture logs;
  // No BaseIf: ignored, no dialog, no answer.
  peer.push("msgid_P_BT_INVT_NTF", Json{{"ChalIf", {{"PlayerIf", Json::object()}}}}.dump());
  peer.push("msgid_P_BT_INVT_NTF", R"("not a record")");
  // No answer is out at this point, so the acknowledgement has nothing to match. It must neither
  // open a loading screen nor disturb the invitation that comes later in this test.
  peer.push("msgid_P_PROC_INVT_ACK", "{}");  // an acknowledgement of nothing
  live(1);
  ASSERT_TRUE(until([&] { return logs.contains("BaseIf"); }));
  EXPECT_FALSE(inv().dialogOpen());
  EXPECT_TRUE(peer.framesNamed("msgid_P_PROC_INVT_REQ").empty());
  // A refused answer shows the prompt and closes the dialog, whose buttons are used.
  invite(7004, "Lark");
  ASSERT_TRUE(until([&] { return inv().dialogOpen(); }));
  onScene<UIImageMsg>()->pressAccept();
  peer.push("msgid_P_PROC_INVT_ACK", R"({"ErrCode":12})");
  ASSERT_TRUE(until([&] { return !inv().dialogOpen(); }));
  EXPECT_EQ(prompts, (std::vector<int>{12}));
  // The player did accept, but the acknowledgement carries an error, so the dialog closes without
  // the loading screen that an acceptance would open.
  EXPECT_EQ(onScene<freepkLoading>(), nullptr);
  // The city's exit closes an open dialog; its countdown reaches nothing.
  invite(7005, "Kite");
  ASSERT_TRUE(until([&] { return inv().dialogOpen(); }));
  // Destroying the services has to close the dialog as well, since its buttons and its countdown
  // report to them. The two frames after it let the node leave the scene.
  services.reset();
  frame(0.25);
  frame(0.25);
  EXPECT_EQ(onScene<UIImageMsg>(), nullptr);
  // Eleven seconds exceed the ten of the countdown, so one that was still running would fire here
  // and call into the destroyed services.
  frame(11);
}

}  // namespace
}  // namespace orv::app::models_test
