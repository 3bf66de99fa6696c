// The tower screen and its request wrapper over a scripted game server: the
// reset-day check and the union's mercenary list on entry, one callback per
// request id, the dwarf party's stamina and the camp's healing applied
// before the callback, the sweep's diamonds after it, and the failure
// branch that runs once the session's error prompt closes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/TimeEventM.h"
#include "app/climbTower/TowerScreenHost.h"
#include "app/models/Player.h"
#include "app/models/union/UnionM.h"
#include "app/network/MsgID.h"
#include "app/uitab/climbTower/ClimbTowerNetwork.h"
#include "app/uitab/climbTower/tower/TowerMainController.h"
#include "engine/ui/ImageView.h"
#include "support/LogCapture.h"

namespace orv::app::tower_screen_test {
namespace {

using Json = nlohmann::json;

constexpr const char* kSelReq = "msgid_P_SELSECRETAREA_REQ";
constexpr const char* kSelAck = "msgid_P_SELSECRETAREA_ACK";
constexpr const char* kOfferReq = "msgid_P_SECRETAREA_REQ";
constexpr const char* kOfferAck = "msgid_P_SECRETAREA_ACK";
constexpr const char* kBoxReq = "msgid_P_TOWEROPBOX_REQ";
constexpr const char* kBoxAck = "msgid_P_TOWEROPBOX_ACK";

// Drives the request wrapper of a screen that is really open, so net() is usable only between
// open() and close(); it dereferences what the open controller hands out.
class TowerScreenTest : public tower_screen_host::TowerScreenHost {
 protected:
  ClimbTowerNetwork& net() { return *controller->network(); }
  // Sends `req` through the wrapper and waits for its reply's callback.
  Json roundTrip(const char* req, const char* ack, const Json& reply, const Json& body,
                 std::function<void(const Json&)> also = nullptr) {
    // The reply is scripted before the request goes out, so the answer is ready whenever the
    // request arrives. The script is removed again afterwards, which lets a loop give the same
    // request a different reply each round. If the callback does not run in time, the expectation
    // fails and a null Json comes back.
    peer.answer(req, ack, reply.dump());
    std::optional<Json> got;
    net().sendMsg({*MsgID::idOf(req), body, [&got, also](const Json& r) {
                     // `also` runs inside the callback itself, so what it reads is the models'
                     // state at that moment and not the state after the wrapper has finished with
                     // the reply.
                     if (also) also(r);
                     got = r;
                   }});
    EXPECT_TRUE(settleUntil([&] { return got.has_value(); }));
    peer.unscript(req);
    return got.value_or(Json());
  }
};

TEST_F(TowerScreenTest, TheOpaqueFrameIsDrawnBehindTheTowerNotOverIt) {
  open(tower_screen_host::towerHostRun(3, 1));
  engine::ui::Layout* main = controller->panelMain();
  ASSERT_NE(main, nullptr);
  const auto& kids = main->getChildren();  // in drawing order
  // Gives the position of the first child the predicate accepts, or -1 when there is none.
  auto index = [&](auto pred) {
    for (size_t i = 0; i < kids.size(); ++i)
      if (pred(*kids[i])) return static_cast<int>(i);
    return -1;
  };
  const int frame = index([](engine::Node& n) {
    auto* img = dynamic_cast<engine::ui::ImageView*>(&n);
    return img && img->getTexture().name == UIClimbTowerController::kFrame;
  });
  const int tower = index([&](engine::Node& n) { return &n == controller->panelTower(); });
  // Both lookups must have succeeded before they are compared: a missing frame gives -1, which is
  // less than any real position and would let the order check pass.
  ASSERT_GE(frame, 0);
  ASSERT_GE(tower, 0);
  EXPECT_LT(frame, tower);
  close();
}

// ResetNum counts the resets already used, so the whole daily count is back when it reads 0. A
// last reset 86400 s ago falls on the day before and turns 2 into 0. A last reset of now keeps the
// 2, and so does a run with no reset time at all.
TEST_F(TowerScreenTest, EnteringAfterTheResetDayShowsTheWholeDailyCount) {
  const int64_t now = TimeEventM->getTimes();
  struct Case {
    const char* name;
    std::optional<int64_t> lastReset;
    int64_t usedAfterEntry;
  };
  for (const Case& c : {Case{"yesterday", now - 86400, 0}, Case{"today", now, 2}, Case{"never", std::nullopt, 2}}) {
    SCOPED_TRACE(c.name);
    Json run = tower_screen_host::towerHostRun(3, 1);
    run["ResetNum"] = 2;
    // For "never" the key is left out altogether, not sent as zero, since a zero would read as a
    // reset long ago.
    if (c.lastReset) run["LstResetT"] = *c.lastReset;
    open(run);
    EXPECT_EQ(ClimbTowerM->getResetNum(), c.usedAfterEntry);
    EXPECT_FALSE(ClimbTowerM->getSweepFlag());
    close();
  }
}

TEST_F(TowerScreenTest, TheUnionsMercenaryListIsAskedForOnlyInAUnion) {
  for (const int64_t unionId : {int64_t{0}, int64_t{77}}) {
    SCOPED_TRACE(unionId);
    UnionM->setPerIf({{"UnionID", unionId}});
    // The capture has to exist before open(), because the request's log line is written on entry.
    // That line stands in for the request here: it must appear for union 77 and be absent for id
    // 0, which means no union.
    orv::test::LogCapture log;
    open(tower_screen_host::towerHostRun(3, 1));
    EXPECT_EQ(log.contains("mercenary list"), unionId != 0);
    close();
  }
}

// Callbacks are kept one per request id, so the second sendMsg replaces the first callback while
// both requests still go out. Each request is answered, and both answers reach the second
// callback: first stays 0 and second ends at 2. Code that needs its own reply must therefore not
// have two requests of one id under way.
TEST_F(TowerScreenTest, ALaterRequestOfTheSameIdTakesBothReplies) {
  open(tower_screen_host::towerHostRun(3, 1));
  peer.answer(kOfferReq, kOfferAck, Json{{"ErrCode", 0}, {"LstChlgLyr", 3}, {"LstLyrStat", 2}}.dump());
  int first = 0, second = 0;
  const int id = MsgID::msgid_P_SECRETAREA_REQ;
  net().sendMsg({id, {{"Ext", 0}}, [&](const Json&) { ++first; }});
  net().sendMsg({id, {{"Ext", 0}}, [&](const Json&) { ++second; }});
  ASSERT_TRUE(settleUntil([&] { return second == 2; }));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(bodies(kOfferReq).back(), (Json{{"Ext", 0}}));
}

// Every reply carries both a stamina record and a hero record, so only SelSAType decides which one
// is applied. Codes 81 and 8 set stamina to the record's CurValue, 75, and leave the heroes alone.
// Codes 91 and 9 store hero 2 at 480 HP and leave stamina at 40. Codes 71 and 31 change neither.
TEST_F(TowerScreenTest, TheDwarfPartysStaminaAndTheCampsHealingComeBeforeTheCallback) {
  open(tower_screen_host::towerHostRun(3, 2, {81, 91, 11}));
  struct Case {
    int code;
    int64_t vitSeen;
    double hpSeen;  // hero 2's carried HP in the callback (-1: no record)
  };
  // A single-digit code is its own kind: 8 and 9 act like 81 and 91.
  for (const Case& c :
       {Case{81, 75, -1}, Case{8, 75, -1}, Case{71, 40, -1}, Case{91, 40, 480}, Case{9, 40, 480}, Case{31, 40, -1}}) {
    SCOPED_TRACE(c.code);
    // Stamina and the hero records are put back before each case; otherwise the 75 or the 480 of
    // an earlier round would still be there and hide a reply that was not applied.
    Player->setVit(40, false);
    ClimbTowerM->setHeroIf({});
    Json sa = Json::object();
    sa["Enc"] = {{"ID", 3}, {"Param1", 35}, {"Param2", 600}, {"CurValue", 75}};
    sa["HeroIf"] = Json::array({{{"Idx", 2}, {"CurHP", 480}, {"MaxHP", 960}, {"MP", 20}}});
    const Json reply = {{"ErrCode", 0}, {"SelSAType", c.code}, {"LstChlgLyr", 3}, {"LstLyrStat", 5}, {"SAIf", sa}};
    int64_t vit = -1;
    double hp = -1;
    // The values are copied out in the callback, which proves the models were updated before it
    // ran. Reading them after roundTrip() would not show the order.
    roundTrip(kSelReq, kSelAck, reply, {{"SAType", c.code}}, [&](const Json&) {
      vit = Player->getData()->vit.value_or(-1);
      const UnitHpMp* h = ClimbTowerM->getHeroIfByID(2);
      hp = h ? h->CurHP : -1;
    });
    EXPECT_EQ(vit, c.vitSeen);
    EXPECT_DOUBLE_EQ(hp, c.hpSeen);
  }
}

// The callback must still see the old 500 diamonds, and CurGold's 380 may show only once it has
// returned. The start value of -1 makes a callback that never ran fail the first check.
TEST_F(TowerScreenTest, ASweepsDiamondsAreSetAfterTheFloorFlowHandledTheBox) {
  open(tower_screen_host::towerHostRun(3, 1));
  Player->setGold(500, false);
  int64_t goldInCallback = -1;
  const Json reply = {{"ErrCode", 0},
                      {"LstChlgLyr", 4},
                      {"LstLyrStat", 1},
                      {"CurGold", 380},
                      {"EncIf", {{"EncNum", 0}, {"EncInfo", Json::array()}}}};
  roundTrip(kBoxReq, kBoxAck, reply, {{"Type", 1}}, [&](const Json&) { goldInCallback = Player->getGold(); });
  EXPECT_EQ(goldInCallback, 500);
  EXPECT_EQ(Player->getGold(), 380);
  EXPECT_EQ(bodies(kBoxReq).back(), (Json{{"Type", 1}}));
}

// The error code goes to the prompt first, and nothing reaches the callback while that prompt is
// open. After it is confirmed, a request sent with onError gets one call whose body has no
// ErrCode, and a request sent without it gets none.
TEST_F(TowerScreenTest, AnErrorReplyHandsTheFailureBranchItsTurnOnlyAfterThePrompt) {
  open(tower_screen_host::towerHostRun(3, 1));
  for (const bool onError : {true, false}) {
    SCOPED_TRACE(onError);
    // The wait below ends as soon as prompts holds something, so a code left from the first round
    // would end it before the new reply came.
    prompts.clear();
    peer.answer(kOfferReq, kOfferAck, Json{{"ErrCode", 17}}.dump());
    std::vector<Json> got;
    net().sendMsg({MsgID::msgid_P_SECRETAREA_REQ, {{"Ext", 0}}, [&](const Json& r) { got.push_back(r); }, onError});
    ASSERT_TRUE(settleUntil([&] { return !prompts.empty(); }));
    EXPECT_EQ(prompts, (std::vector<int>{17}));
    EXPECT_TRUE(got.empty());  // the error itself never reaches the callback
    confirmPrompt();
    ASSERT_EQ(got.size(), onError ? 1u : 0u);
    if (onError) {
      EXPECT_FALSE(got[0].contains("ErrCode"));
    }
  }
}

// No answer is scripted, so the request is still open when the screen closes, and the reply is
// pushed by hand afterwards. Closing must have removed the acknowledgement's handler as well as
// silenced the callback, even for a request that asked for its failure branch.
TEST_F(TowerScreenTest, RepliesAfterTheScreenClosedReachNothing) {
  open(tower_screen_host::towerHostRun(3, 1));
  int calls = 0;
  net().sendMsg({MsgID::msgid_P_SECRETAREA_REQ, {{"Ext", 0}}, [&](const Json&) { ++calls; }, true});
  close();
  peer.push(kOfferAck, Json{{"ErrCode", 0}, {"LstChlgLyr", 3}, {"LstLyrStat", 2}}.dump());
  settle(0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(NetworkM->hasHandler(MsgID::msgid_P_SECRETAREA_ACK));
}

}  // namespace
}  // namespace orv::app::tower_screen_test
