// The tower's floor flow on the tower screen over a scripted game server and
// the virtual clock: where the hero stands and walks for each step, taps on
// the current, higher and lower floors, the offer, the fight's two events,
// the box walk, the climb, the top floor, the merchant and the camp, a reset,
// and error replies that hand the hero back to the player.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/climbTower/TowerScreenHost.h"
#include "app/common/LangFill.h"
#include "app/common/LangM.h"
#include "app/common/events/TowerEvents.h"
#include "app/models/Player.h"
#include "app/uitab/climbTower/tower/TowerMainController.h"
#include "app/uitab/climbTower/tower/TowerMapMain.h"
#include "app/uitab/climbTower/tower/TowerMapOneFloor.h"
#include "app/uitab/climbTower/tower/TowerSecretSelPanel.h"
#include "app/uitab/heroCard/heroArm.h"

namespace orv::app::tower_flow_test {
namespace {

using Json = nlohmann::json;

// Request and reply names go in pairs: peer.answer() ties a scripted reply to a request, while
// requests() and bodies() look up what the client sent.
constexpr const char* kOfferReq = "msgid_P_SECRETAREA_REQ";
constexpr const char* kOfferAck = "msgid_P_SECRETAREA_ACK";
constexpr const char* kBoxReq = "msgid_P_TOWEROPBOX_REQ";
constexpr const char* kBoxAck = "msgid_P_TOWEROPBOX_ACK";

// A successful box reply. It names the floor and step the run moves to and holds one coin record,
// whose CurValue is the new balance and not an amount to add.
Json towerFlowBoxReply(int nextFloor, int step) {
  return {{"ErrCode", 0},
          {"LstChlgLyr", nextFloor},
          {"LstLyrStat", step},
          {"EncIf",
           {{"EncNum", 1},
            {"EncInfo",
             Json::array(
                 {{{"GoodType", 0},
                   {"GoodsIf", {{"GoodsIf", {{"ID", 1}, {"Param1", 700}, {"Param2", 0}, {"CurValue", 1700}}}}}}})}}}};
}

// Drives the real tower controller by calling its click handlers and posting events, and reads
// back the hero's position, the hint and the requests sent. The tests that loop open a fresh
// screen per case and close it at the end.
class TowerFlow : public tower_screen_host::TowerScreenHost {
 protected:
  TowerFlow() {
    // Replaces the shop screen with a counter. The returned null opens nothing, so the tower stays
    // in front and the flow can go on to the box.
    MenuM->setController(menu_entry::PrivateShop, [this](const Menu::ScreenArgs&) -> UIControllerPtr {
      ++shopsOpened;
      return nullptr;
    });
  }
  // These helpers look things up on each call: open() can bring a new controller, and a climb
  // changes the current floor and the hero's parent, so a reference kept across either would be
  // stale.
  TowerMainController& flow() { return *controller->towerMain(); }
  TowerMapOneFloor& floor() { return *flow().curFloor(); }
  engine::Vec2 heroAt() { return flow().hero()->getPosition(); }
  // Positions are sums of float steps, so half a point of difference on each axis still counts as
  // arrived.
  static bool near(engine::Vec2 a, engine::Vec2 b) {
    return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f;
  }
  engine::Vec2 approach() {
    // The hero stops 70 points short of the area, on the side he comes from. On an odd floor the
    // direction is -1, so x is secretPoint.x + 70; on an even floor it is secretPoint.x - 70.
    return {floor().secretPoint.x - 70.0f * static_cast<float>(floor().moveDirection()), floor().secretPoint.y};
  }
  void post(std::string_view name, const Json& payload) { ObjNotificationM->postEvent(name, EventData(payload)); }
  // Walks to the area of a floor past step 1: the panel opens without a request.
  void openPanelOnTheArea() {
    flow().onSecretClick(floor().index());
    // An ASSERT in a helper leaves only the helper, so the calling test goes on even if the panel
    // never opened.
    ASSERT_TRUE(settleUntil([&] { return flow().secretPanel() != nullptr; }));
  }

  int shopsOpened = 0;
};

TEST_F(TowerFlow, OpeningAtStepFiveWalksFromTheAreaToTheBoxAndAsksForItHalfASecondLater) {
  // Scripted before open(), because at step 5 the walk and the box request start by themselves as
  // the screen opens.
  peer.answer(kBoxReq, kBoxAck, towerFlowBoxReply(4, 1).dump());
  open(tower_screen_host::towerHostRun(3, 5, {11}));
  // Right after building (a frame has passed): on the way from the approach point.
  const engine::Vec2 bottom = floor().stairsBottomPoint;
  EXPECT_TRUE(flow().heroIsMoveing());
  EXPECT_EQ(flow().hintAt(), TowerHintAt::Box);
  // The hero walks 100 points a second, so the distance divided by 100 is the time in seconds.
  const double walk = std::hypot(bottom.x - approach().x, bottom.y - approach().y) / 100.0;
  // 0.3 s past the arrival lies inside the half-second pause: the hero already stands at the box,
  // but the request must not have gone out.
  settle(walk + 0.3);
  EXPECT_TRUE(near(heroAt(), bottom));
  EXPECT_EQ(requests(kBoxReq), 0u);
  // The 0.3 s already waited plus up to 0.5 s here covers the rest of the pause.
  ASSERT_TRUE(settleUntil([&] { return requests(kBoxReq) == 1; }, 0.5));
  EXPECT_EQ(bodies(kBoxReq)[0], (Json{{"Type", 0}}));
}

TEST_F(TowerFlow, EveryWalkLegLastsItsLengthOverTheSpeed) {
  open(tower_screen_host::towerHostRun(3, 2, {11, 21, 31}));
  // Both ends are read before the tap, since the hero's position changes as soon as he walks.
  const engine::Vec2 from = heroAt(), to = approach();
  const double leg = std::hypot(to.x - from.x, to.y - from.y) / 100.0;
  // A leg above 0.2 s keeps leg - 0.1 positive and long enough for the check in mid-walk to mean
  // something.
  ASSERT_GT(leg, 0.2);
  flow().onSecretClick(3);
  settle(leg - 0.1);
  EXPECT_FALSE(near(heroAt(), to));
  EXPECT_TRUE(flow().heroIsMoveing());
  // Covers the 0.1 s left of the leg and a small margin of 2/24 s for the arrival to be handled.
  settle(0.1 + 2.0 / 24);
  EXPECT_TRUE(near(heroAt(), to));
  // Step 2: the panel opens without a request.
  EXPECT_NE(flow().secretPanel(), nullptr);
  EXPECT_FALSE(flow().heroIsMoveing());
  EXPECT_EQ(requests(kOfferReq), 0u);
}

TEST_F(TowerFlow, TapsByFloorAndStep) {
  struct Case {
    const char* name;
    int step;
    bool box;        // a tap on the box (else on the area)
    int floorDelta;  // the tapped floor relative to the current one
    size_t offerRequests, boxRequests;
    bool toast, noOpenPanel, moving;
  };
  const Case cases[] = {
      {"area above", 1, false, 1, 0, 0, true, false, false},
      {"box above", 1, true, 1, 0, 0, false, true, false},
      {"area below", 1, false, -1, 0, 0, false, false, false},
      {"box below", 1, true, -1, 0, 0, false, false, false},
      {"box here before the fight", 3, true, 0, 0, 0, false, true, false},
      {"area here at step 1", 1, false, 0, 1, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared twice: here to drop the previous case's traffic, and again once the hero stands
    // still, so that only the tap's own requests are counted.
    peer.clearFrames();
    open(tower_screen_host::towerHostRun(5, c.step, {11, 21, 31}));
    settleUntil([&] { return !flow().heroIsMoveing(); });
    peer.clearFrames();
    const int target = 5 + c.floorDelta;
    // The same index is tapped through either handler. The area on the current floor is tapped
    // twice as well and must still give a single request.
    c.box ? flow().onBoxClick(target) : flow().onSecretClick(target);
    // A second tap while the hero walks or waits is ignored.
    c.box ? flow().onBoxClick(target) : flow().onSecretClick(target);
    // Read before the 3 s wait, which would outlast a short message.
    const std::optional<std::string> shown = toast();
    // The preview shows for a while and closes itself.
    EXPECT_EQ(flow().hasOpenNoOpenBox(), c.noOpenPanel);
    settle(3);
    EXPECT_EQ(requests(kOfferReq), c.offerRequests);
    EXPECT_EQ(requests(kBoxReq), c.boxRequests);
    EXPECT_EQ(shown.has_value(), c.toast);
    if (c.toast && shown) {
      EXPECT_EQ(*shown, getLangTxt("请先打开上一层内容") + getLangTxt("！"));
    }
    EXPECT_FALSE(flow().hasOpenNoOpenBox());
    // Only step 1 on the current floor stays busy: no offer reply is scripted in this test, so the
    // hero keeps waiting at the area.
    EXPECT_EQ(flow().heroIsMoveing(), c.moving);  // step 1 waits for the offer
    close();
  }
}

TEST_F(TowerFlow, ATapOnAFloorsStoneSaysWhichFloorIsNextOrDoesWhatTheHintPointsAt) {
  struct Case {
    const char* name;
    int floor, step, tapped;
    std::string toast;  // empty: no toast
    size_t offerRequests;
    bool panel;
  };
  const std::string beaten = getLangTxt("本层已挑战成功") + getLangTxt("！");
  // Index 16 is the roof. While the run is at floor 5 it answers like any higher floor and names
  // floor 5; with floor 15 at step 6 it says that all floors are done. On the current floor a tap
  // acts like one on the area: step 1 asks for the offer, step 2 opens the panel directly.
  const Case cases[] = {
      {"a floor above", 5, 1, 6, getLangTxtFilled("下一个要挑战的是第%d层", "5"), 0, false},
      {"the closed roof", 5, 1, 16, getLangTxtFilled("下一个要挑战的是第%d层", "5"), 0, false},
      {"a floor below", 5, 1, 4, beaten, 0, false},
      {"the current floor at step 1", 5, 1, 5, "", 1, false},
      {"the current floor at step 2", 5, 2, 5, "", 0, true},
      {"the top floor done", 15, 6, 15, beaten, 0, false},
      {"the roof with every floor done", 15, 6, 16, getLangTxt("遗迹秘境已全部通关"), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(tower_screen_host::towerHostRun(c.floor, c.step, {11, 21, 31}));
    settleUntil([&] { return !flow().heroIsMoveing(); });
    peer.clearFrames();
    flow().onFloorClick(c.tapped);
    const std::optional<std::string> shown = toast();
    // An absent toast reads as an empty string, so one comparison covers both the text and its
    // absence.
    EXPECT_EQ(shown.value_or(""), c.toast);
    settle(3);
    EXPECT_EQ(requests(kOfferReq), c.offerRequests);
    EXPECT_EQ(flow().secretPanel() != nullptr, c.panel);
    close();
  }
}

TEST_F(TowerFlow, TheTopFloorDoneShowsNoHintAndItsBoxDoesNothing) {
  // Step 6 on floor 15 is the end of the run: no floor follows, so neither the box nor the area
  // has anything left to do.
  open(tower_screen_host::towerHostRun(15, 6));
  EXPECT_FALSE(flow().hintImg()->isVisible());
  flow().onBoxClick(15);
  flow().onSecretClick(15);
  settle(3);
  EXPECT_EQ(requests(kBoxReq), 0u);
  EXPECT_EQ(requests(kOfferReq), 0u);
  EXPECT_FALSE(flow().hasOpenNoOpenBox());
  EXPECT_EQ(flow().secretPanel(), nullptr);
}

TEST_F(TowerFlow, AFightsResultClosesThePanelAndAWinWaitsForTheScreenToResume) {
  for (const int bret : {1, 0}) {
    SCOPED_TRACE(bret);
    peer.clearFrames();
    peer.answer(kBoxReq, kBoxAck, towerFlowBoxReply(4, 1).dump());
    open(tower_screen_host::towerHostRun(3, 3, {21}));
    openPanelOnTheArea();
    // The battle event moves the run from step 3 to 4 before any result, so the result below must
    // overwrite the 4.
    post(TOWER_STARTBATTLE, {{"LstChlgLyr", 3}, {"LstLyrStat", 4}, {"SelSAType", 21}});
    EXPECT_EQ(ClimbTowerM->getLstLyrStat(), 4);
    // A win leads to step 5, where the box is due; a loss puts the run back to step 3, where the
    // area can be tried again.
    Json result = {{"BRet", bret}, {"LstChlgLyr", 3}, {"LstLyrStat", bret == 1 ? 5 : 3}};
    post(TOWER_BATTLE_RESULT, result);
    EXPECT_EQ(flow().secretPanel(), nullptr);
    EXPECT_EQ(ClimbTowerM->getLstLyrStat(), bret == 1 ? 5 : 3);
    settle(3);
    // Neither outcome may ask for the box here: a loss earns none, and a win holds the request
    // back until the screen resumes.
    EXPECT_EQ(requests(kBoxReq), 0u);
    if (bret == 1) {
      EXPECT_TRUE(flow().readyOpenBoxAfterBattle());
      EXPECT_EQ(flow().hintAt(), TowerHintAt::Box);
      EXPECT_TRUE(flow().heroIsMoveing() == false);
      // The resume releases the held walk to the box; the 6 s cover that walk and the pause before
      // the request.
      controller->onResume();
      EXPECT_TRUE(settleUntil([&] { return requests(kBoxReq) == 1; }, 6));
    } else {
      // The hero walked back to the stand point, facing forward again.
      EXPECT_TRUE(near(heroAt(), floor().standPoint));
      EXPECT_FALSE(flow().heroIsMoveing());
      // The scale's sign shows which way the hero looks. Floor 3 has direction -1, so facing
      // forward means a negative scale, and the product is positive.
      EXPECT_GT(flow().hero()->getScaleX() * static_cast<float>(floor().moveDirection()), 0);
    }
    close();
  }
}

TEST_F(TowerFlow, AreasThatActAtOnceOpenTheBoxWithoutATap) {
  struct Case {
    int kind;
    int shops;
    bool flash;
  };
  // Kind 7 opens the shop once, 8 shows neither a shop nor a flash, and 9 plays the flash. All
  // three must end in one box request without a tap.
  for (const Case& c : {Case{7, 1, false}, Case{8, 0, false}, Case{9, 0, true}}) {
    SCOPED_TRACE(c.kind);
    peer.clearFrames();
    shopsOpened = 0;
    peer.answer(kBoxReq, kBoxAck, towerFlowBoxReply(4, 1).dump());
    open(tower_screen_host::towerHostRun(3, 2, {c.kind * 10 + 1}));
    // Set before onSecretResult(), since step 5 is the state in which the box may be opened.
    ClimbTowerM->setLstLyrStat(5);  // as the choice reply leaves it
    flow().onSecretResult(c.kind);
    EXPECT_EQ(shopsOpened, c.shops);
    EXPECT_EQ(flow().flash() != nullptr, c.flash);
    EXPECT_TRUE(settleUntil([&] { return requests(kBoxReq) == 1; }, 8));
    close();
  }
}

TEST_F(TowerFlow, ABoxReplyClimbsExceptOnTheTopFloor) {
  struct Case {
    int floor, next, step;
    bool climbs;
  };
  // Floors 11 and 12 cover a climb in both walking directions. Floor 15 replies with itself at
  // step 6, so there is nowhere to climb to.
  for (const Case& c : {Case{11, 12, 1, true}, Case{12, 13, 1, true}, Case{15, 15, 6, false}}) {
    SCOPED_TRACE(c.floor);
    peer.clearFrames();
    peer.answer(kBoxReq, kBoxAck, towerFlowBoxReply(c.next, c.step).dump());
    open(tower_screen_host::towerHostRun(c.floor, 5, {11}));
    ASSERT_TRUE(settleUntil([&] { return flow().boxOpenPanel() != nullptr; }, 8));
    EXPECT_EQ(ClimbTowerM->getLstChlgLyr(), c.next);
    EXPECT_TRUE(ClimbTowerM->getSweepFlag());
    EXPECT_FALSE(flow().hintImg()->isVisible());
    if (c.climbs) {
      EXPECT_TRUE(flow().heroIsMoveing());
      ASSERT_TRUE(settleUntil([&] { return !flow().heroIsMoveing(); }, 10));
      EXPECT_EQ(flow().curFloor()->index(), c.next);
      // The hero is a child of the floor's player layer, so a climb has to move him to the new
      // one; his position is relative to that layer.
      EXPECT_EQ(flow().hero()->getParent(), flow().curFloor()->towerPlayerLayout());
      EXPECT_TRUE(near(heroAt(), flow().curFloor()->standPoint));
      EXPECT_EQ(flow().hintAt(), TowerHintAt::Secret);
    } else {
      EXPECT_FALSE(flow().heroIsMoveing());
      // Without a climb he stays where he opened the box.
      EXPECT_TRUE(near(heroAt(), floor().stairsBottomPoint));
    }
    close();
  }
}

TEST_F(TowerFlow, BoxRewardsOfEveryKindReachThePlayerOnce) {
  Player->setCoin(100, false);
  // The two records with ID 1 carry balances, so the later one wins: 1900, not the sum 3600 and
  // not 100 plus either value. The record with ID 0 must leave the coins alone.
  const Json records = Json::array({{{"ID", 0}, {"CurValue", 5}, {"Param2", 0}},
                                    {{"ID", 1}, {"CurValue", 1700}, {"Param2", 0}},
                                    {{"ID", 1}, {"CurValue", 1900}, {"Param2", 0}}});
  open(tower_screen_host::towerHostRun(3, 1));
  flow().onBoxBack(records);
  EXPECT_EQ(Player->getCoin(), 1900);
}

TEST_F(TowerFlow, AResetFromFloorNinePutsTheHeroOnFloorOneAtOnce) {
  open(tower_screen_host::towerHostRun(9, 1));
  flow().onSecretClick(9);
  // Stops 0.2 s into the walk, so the reset has to cut off a movement that is under way.
  settle(0.2);
  // The run is changed first, because doReset() takes the floor to stand on from the model.
  ClimbTowerM->setLstChlgLyr(1);
  ClimbTowerM->setLstLyrStat(1);
  flow().doReset();
  EXPECT_FALSE(flow().heroIsMoveing());
  EXPECT_EQ(flow().curFloor()->index(), 1);
  EXPECT_EQ(flow().hero()->getParent(), flow().curFloor()->towerPlayerLayout());
  EXPECT_TRUE(near(heroAt(), flow().curFloor()->standPoint));
  EXPECT_EQ(flow().hintAt(), TowerHintAt::Secret);
  // Leaves time for any remainder of the old walk, which would pull the hero away from the stand
  // point.
  settle(2);
  EXPECT_TRUE(near(heroAt(), flow().curFloor()->standPoint));
}

TEST_F(TowerFlow, AnErrorReplyWalksTheHeroBackOnceThePromptCloses) {
  open(tower_screen_host::towerHostRun(3, 1));
  peer.answer(kOfferReq, kOfferAck, Json{{"ErrCode", 12}}.dump());
  flow().onSecretClick(3);
  ASSERT_TRUE(settleUntil([&] { return !prompts.empty(); }, 5));
  // While the prompt is open the hero rests at the approach point but heroIsMoveing() stays true:
  // it also means that the flow is busy and ignores taps.
  settle(1);
  EXPECT_TRUE(flow().heroIsMoveing());
  EXPECT_TRUE(near(heroAt(), approach()));
  confirmPrompt();
  ASSERT_TRUE(settleUntil([&] { return !flow().heroIsMoveing(); }, 5));
  EXPECT_TRUE(near(heroAt(), floor().standPoint));
  // The floors take taps again.
  peer.unscript(kOfferReq);
  peer.clearFrames();
  flow().onSecretClick(3);
  EXPECT_TRUE(settleUntil([&] { return requests(kOfferReq) == 1; }, 5));
}

TEST_F(TowerFlow, AnErrorToTheBoxShowsTheToastFirstThenWalksBack) {
  // The error has to be in place before open(), since step 5 asks for the box without a tap.
  peer.answer(kBoxReq, kBoxAck, Json{{"ErrCode", 9}}.dump());
  open(tower_screen_host::towerHostRun(3, 5, {81}));
  ASSERT_TRUE(settleUntil([&] { return !prompts.empty(); }, 8));
  confirmPrompt();
  // One short step after the prompt closes, the toast must already be there while the hero has yet
  // to get back.
  settle(1.0 / 24);
  EXPECT_EQ(toast(), getLangTxt("网络异常连接，无法开启宝箱"));
  EXPECT_TRUE(flow().heroIsMoveing());
  ASSERT_TRUE(settleUntil([&] { return !flow().heroIsMoveing(); }, 10));
  EXPECT_TRUE(near(heroAt(), floor().standPoint));
}

}  // namespace
}  // namespace orv::app::tower_flow_test
