// The tower screen's bottom strip against a loopback game server: the
// sweep's refusals, price and request, the reset's refusals, confirmation,
// request and what its reply changes (the run, the count, the climb line-up
// and its save), and the strip acting when a touch begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/MenuM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/cost/DialogHostFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/network/MsgID.h"
#include "app/uitab/climbTower/ClimbTowerSweepCost.h"
#include "app/uitab/climbTower/btns/BaseButton.h"
#include "app/uitab/climbTower/btns/TowerBtnsController.h"
#include "app/uitab/climbTower/btns/TowerRulePanel.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/costDialongBox/climbTower/costCTowerDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/ImageView.h"
#include "support/WorldBox.h"

namespace orv::app::tower_buttons_test {
namespace {

using nlohmann::json;

// Owner ID of the signed-in player. Line-up slots holding this ID count as own heroes, while the
// tests use 7777 as the owner of a hired one.
constexpr int64_t kMe = 9001;

// Builds the real strip in two bare containers and replaces the screen around it with recorders:
// toasts, shop openings and finished resets land in members, while requests go over the wire to
// the fixture's peer. A test calls start() first, because strip is null until then.
class TowerButtons : public models_test::DialogHostFixture {
 protected:
  TowerButtons() : DialogHostFixture("towerButtonsHost") {
    connect();
    left = engine::ui::Layout::create();
    left->setContentSize({130, 116});
    right = engine::ui::Layout::create();
    right->setContentSize({132, 116});
    right->setPosition({500, 0});
    layer()->addChild(left, 1);
    layer()->addChild(right, 1);
    // Stands in for the shop screen: it records the arguments as JSON text and returns a null
    // controller, so that no real screen is built over the strip.
    MenuM->setController(menu_entry::Shop, [this](const Menu::ScreenArgs& a) {
      opened.push_back(a.dump());
      return UIControllerPtr();
    });
  }

  // The player, the run, then the strip (it reads both when made).
  void start(int vip, int64_t gold, int floor, int step, int64_t boxes, int64_t resetsUsed) {
    // The models are shared objects that outlive one call of start(), so each value the strip
    // depends on is written again here before the strip is created.
    Player->init({{"ID", kMe}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Coin", 1000}, {"Gold", gold}, {"VipLvl", vip}});
    ClimbTowerM->setLstChlgLyr(floor);
    ClimbTowerM->setLstLyrStat(step);
    ClimbTowerM->setGetHBoxNum(boxes);
    ClimbTowerM->setResetNum(resetsUsed);
    // Cleared on each start so that one table row cannot affect the next. A test that needs the
    // flag must set it after start().
    ClimbTowerM->setSweepFlag(false);
    TowerBtnsController::Host h;
    h.panelBtns = left.get();
    h.panelReset = right.get();
    h.uiC = host;
    h.showInfoPanel = [this](const std::string& t) { toasts.push_back(t); };
    // The screen's wrapper: the request on the wire, its reply to the callback.
    h.sendMsg = [this](int id, json body, TowerBtnsController::ReplyFn cb) {
      // The reply to a request is registered under the request's ID plus one, and before sending,
      // so that the handler is in place when the answer comes. The callback is captured by value
      // because it runs after this function has returned.
      NetworkM->registerMsg(
          id + 1, [cb](int32_t, uint32_t, int32_t, MsgData& d) { cb(d); }, host.get());
      NetworkM->sendMsg(id, body);
    };
    // The floor flow's box request, as it sends it.
    h.doBoxREQ = [](int type) { NetworkM->sendMsg(MsgID::msgid_P_TOWEROPBOX_REQ, json{{"Type", type}}); };
    // Only counts. Tests poll this counter to learn that a reset reply has been worked through
    // before they look at the models.
    h.doReset = [this] { ++resetsShown; };
    strip = TowerBtnsController::create(std::move(h));
    ASSERT_TRUE(strip->buttonSweep());
  }

  // A touch that begins on the button's middle and is not lifted.
  void touchDown(engine::ui::Widget& b) {
    // Half the content size is a point in the button's own space; touch() needs it in world space,
    // hence the conversion.
    const engine::Size s = b.getContentSize();
    const engine::Vec2 c = b.convertToWorldSpace({s.width / 2, s.height / 2});
    touch(engine::TouchPhase::Began, c.x, c.y);
    frame();
  }
  // Ends the touch that touchDown() began, on the button's middle again, so that the pair makes a
  // plain tap without a drag.
  void lift(engine::ui::Widget& b) {
    const engine::Size s = b.getContentSize();
    const engine::Vec2 c = b.convertToWorldSpace({s.width / 2, s.height / 2});
    touch(engine::TouchPhase::Ended, c.x, c.y);
    frame();
  }
  // Press, release and half a second of running time, so that whatever the press opened is on the
  // layer and settled before the test searches for it.
  void pressStrip(engine::ui::Widget& b) {
    touchDown(b);
    lift(b);
    runFor(0.5);
  }
  // The requests of that name the server has had; waits for `expect` of
  // them, then a moment more for any beyond.
  std::vector<json> sent(const std::string& name, size_t expect = 0) {
    // With expect at 0 this wait is skipped and only the short window below is watched, which is
    // how the tests show that nothing was sent.
    if (expect > 0) until([&] { return peer.framesNamed(name).size() >= expect; });
    // The condition is constantly false, so the poll lasts its full 0.05 and keeps pumping. A
    // duplicate request arriving just after the first is therefore counted too.
    orv::test::pollUntil([] { return false; }, [&] { pump(); }, 0.05);
    return bodies(name);
  }
  std::string sweepPicture() const { return strip->buttonSweep()->getNormalTexture().name; }
  std::string shownCount() const { return strip->resetLastTxt()->getString(); }
  template <class T>
  std::vector<T*> deep() {
    // Gathers nodes of type T from the whole layer, parents before their children. The pointers
    // are not owning, so search again after anything that may remove a node.
    std::vector<T*> out;
    collect(*layer(), out);
    return out;
  }
  template <class T>
  static void collect(engine::Node& n, std::vector<T*>& out) {
    // The cast also accepts classes derived from T, and the starting node itself is tested before
    // its children.
    if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
    for (const auto& c : n.getChildren()) collect(*c, out);
  }

  engine::ui::LayoutPtr left, right;
  std::shared_ptr<TowerBtnsController> strip;
  std::vector<std::string> toasts;
  int resetsShown = 0;
  std::vector<std::string> opened;
};

TEST_F(TowerButtons, TheStripEndsWhereTheCountsPanelEndedWithNothingOverAnything) {
  // The language is switched before start(), since the strip is laid out when it is made. The
  // scoped object has to stay alive for the whole test.
  BuildConfig en = config();
  en.ORVANE_LANGUAGE = "en";
  ScopedBuildConfig use(en);
  // The right container starts at 500 and is 132 wide, so the strip has to end at 632.
  const float end = right->getPositionX() + right->getContentSize().width;
  start(0, 100, 12, 0, 0, 0);
  const engine::Node* parts[] = {strip->buttonRule(), strip->buttonRestart(), strip->buttonSweep(),
                                 strip->buttonExchange()};
  float rightMost = 0;
  for (size_t i = 0; i < std::size(parts); ++i) {
    const engine::Rect a = orv::test::worldBox(*parts[i]);
    rightMost = std::max(rightMost, a.maxX());
    // Starting at i + 1 compares each pair once and no button with itself. Half a point of overlap
    // is tolerated.
    for (size_t j = i + 1; j < std::size(parts); ++j)
      EXPECT_LE(a.intersection(orv::test::worldBox(*parts[j])).size.width, 0.5f) << i << " over " << j;
  }
  EXPECT_NEAR(rightMost, end, 1.0f);
}

TEST_F(TowerButtons, SweepChecksRefuseInOrderAndPayOnlyBelowTheFreeLevel) {
  // The expected texts are put together from the same language keys instead of fixed words, so the
  // comparison holds in whichever language is configured.
  const std::string top = getLangTxt("暂时无法使用，需要通关一次15层后开启") + getLangTxt("！");
  const std::string limit = getLangTxt("每轮秘境只能扫荡到第") + "12" + getLangTxt("层");
  const std::string beaten = getLangTxt("本层已挑战成功") + getLangTxt("！");
  // The four ways a sweep can end: a refusal in a toast, the request at once, the price dialog
  // first, or the box for too few diamonds.
  enum class Then { Toast, Sent, CostDialog, Poor };
  struct Case {
    const char* what;
    int vip;
    int64_t goldOverPrice;  // the diamonds less the price
    int floor, step;
    int64_t boxes;
    bool sweepFlag;
    Then then;
    std::string toast;
  };
  // The rows fix the order of the checks as well as their limits. Floor 13 without a box gives the
  // top-floor text, and with a box the limit text, so the box is checked first. Floor 12 still
  // passes, as does step 4, while step 5 is refused. VIP 8 sends without paying; VIP 7 has to pay.
  const std::vector<Case> cases = {
      {"no top box yet, whatever the floor", 15, 100, 3, 1, 0, false, Then::Toast, top},
      {"no top box on floor 13 too", 15, 100, 13, 1, 0, false, Then::Toast, top},
      {"floor 13 is beyond the limit", 15, 100, 13, 1, 1, false, Then::Toast, limit},
      {"floor 12 is the last swept", 15, 100, 12, 1, 1, false, Then::Sent, ""},
      {"climbing away from an opened box", 15, 100, 4, 1, 1, true, Then::Toast, beaten},
      {"step 5: the floor is passed", 15, 100, 4, 5, 1, false, Then::Toast, beaten},
      {"step 4: still to pass", 8, 100, 4, 4, 1, false, Then::Sent, ""},
      {"below the free level, diamonds equal to the price", 7, 0, 4, 1, 1, false, Then::CostDialog, ""},
      {"below the free level, one diamond short", 7, -1, 4, 1, 1, false, Then::Poor, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.vip, 0, c.floor, c.step, c.boxes, 0);
    // The price is asked from the model after start() has set the run, and the diamonds are then
    // set relative to it. An offset of 0 is exactly enough and -1 is one short, whatever the price
    // is.
    const int64_t price = ClimbTowerM->getSweepCost();
    Player->setGold(price + c.goldOverPrice);
    ClimbTowerM->setSweepFlag(c.sweepFlag);
    toasts.clear();
    // Frames from earlier rows would otherwise be counted again, as the peer collects them for the
    // whole test.
    peer.clearFrames();
    strip->doSweep();
    runFor(0.5);
    EXPECT_EQ(toasts, c.then == Then::Toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    auto costs = deep<ClimbTowerSweepCost>();
    auto poor = deep<costNotEnough>();
    EXPECT_EQ(costs.size(), c.then == Then::CostDialog ? 1u : 0u);
    ASSERT_EQ(poor.size(), c.then == Then::Poor ? 1u : 0u);
    if (!poor.empty()) {
      EXPECT_EQ(poor[0]->kind(), costNotEnough::kDiamonds);
    }
    if (!costs.empty()) {
      EXPECT_EQ(costs[0]->cost(), price);
      EXPECT_EQ(costs[0]->freeVipLevel(), ClimbTowerM->getFreeVipLvl());
      EXPECT_TRUE(sent("msgid_P_TOWEROPBOX_REQ").empty());  // nothing before OK
      press(*costs[0]->sBtn());
    }
    // The bool turns into the number to wait for: 1 where a request is due, 0 where only the short
    // window should stay empty.
    const auto boxes = sent("msgid_P_TOWEROPBOX_REQ", c.then == Then::Sent || c.then == Then::CostDialog);
    const bool sends = c.then == Then::Sent || c.then == Then::CostDialog;
    ASSERT_EQ(boxes.size(), sends ? 1u : 0u);
    if (sends) {
      EXPECT_EQ(boxes[0], (json{{"Type", 1}}));
    }
    for (auto* d : poor) d->removeFromParent();
    // Searched again instead of reusing costs, because pressing OK may already have removed the
    // dialog and left that pointer dangling.
    for (auto* d : deep<ClimbTowerSweepCost>()) d->removeFromParent();
    // The next row's start() builds a new strip in the same two containers, so the old buttons
    // have to go first.
    left->removeAllChildren();
    right->removeAllChildren();
  }
}

TEST_F(TowerButtons, TheSweepButtonIsGreyBeyondTheLimitAndTheFlowSetsItsLook) {
  // Floor 13 lies one beyond the limit of 12, so the button is grey from the moment it is made,
  // with no press needed.
  start(8, 0, 13, 1, 1, 0);
  EXPECT_EQ(sweepPicture(), TowerBtnsController::kTextureGrey);
  // Chooses the look by number, regardless of the floor: the grey button takes its normal picture
  // although the run still stands on floor 13.
  strip->setSweepBtnTexture(1);
  EXPECT_EQ(sweepPicture(), TowerBtnsController::kTextureNormal1);
  strip->setSweepBtnTexture(0);
  EXPECT_EQ(sweepPicture(), "res/common/texture/button/btn_0.png");
  strip->setSweepBtnTexture(7);  // no such look: the button keeps its own
  EXPECT_EQ(sweepPicture(), "res/common/texture/button/btn_0.png");
  left->removeAllChildren();
  right->removeAllChildren();
  start(8, 0, 12, 1, 1, 0);
  EXPECT_EQ(sweepPicture(), TowerBtnsController::kTextureNormal1);
}

TEST_F(TowerButtons, ResetsLeftAndTheRefusals) {
  const std::string floorOne = getLangTxt("还未正式开始探索遗迹，第一层无法重置秘境");
  const std::string none = getLangTxt("重置次数已用完") + getLangTxt("！");
  // One row gives the run and what is expected of it: the number shown as left, and either a
  // refusal text or, with no text, the confirmation.
  struct Case {
    int vip;
    int floor;
    int64_t used;
    std::string count;
    std::optional<std::string> toast;  // none: the confirmation opens
  };
  // VIP 0 allows 1 reset a day, VIP 6 three.
  const std::vector<Case> cases = {
      {6, 1, 0, "3", floorOne}, {0, 5, 1, "0", none}, {0, 5, 4, "0", none},
      {6, 5, 2, "1", std::nullopt}, {6, 15, 0, "3", std::nullopt},
  };
  // The number shown is the allowance less the resets used, held at zero: VIP 6 with 2 used shows
  // 3 - 2 = 1, and VIP 0 with 4 used shows 0, not -3. The first row has 3 left and is still
  // refused, because it stands on floor 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vip) + "/" + std::to_string(c.floor) + "/" + std::to_string(c.used));
    start(c.vip, 0, c.floor, 1, 1, c.used);
    EXPECT_EQ(shownCount(), c.count);
    toasts.clear();
    strip->onResetClick();
    runFor(0.5);
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{*c.toast} : std::vector<std::string>{});
    auto dialogs = deep<costCTowerDB>();
    EXPECT_EQ(dialogs.size(), c.toast ? 0u : 1u);
    if (!dialogs.empty()) {
      // The strip's own handle must point to the dialog that is on screen, not to another
      // instance.
      EXPECT_EQ(strip->confirmRestartMsg().get(), dialogs[0]);
      press(*dialogs[0]->cBtn());  // cancel sends nothing
      runFor(0.5);
    }
    // Holds for both kinds of row: a refused click and a cancelled confirmation each leave the
    // server without a request.
    EXPECT_TRUE(sent("msgid_P_TOWERRESET_REQ").empty());
    left->removeAllChildren();
    right->removeAllChildren();
  }
}

TEST_F(TowerButtons, AnAcceptedResetStartsTheRunAgainDropsTheHiredHeroAndSavesTheOwnOnes) {
  models_test::ready::readyRoster({1, 2, 3});
  // Adding the difference between the target and the present power sets the exact power, here
  // 1000.4 and below 234.4. The fractions matter for the sum checked in the save.
  HeroM->getHeroById(1)->addPower(Decimal::fromDouble(1000.4) - HeroM->getHeroById(1)->getExactPower());
  HeroM->getHeroById(2)->addPower(Decimal::fromDouble(234.4) - HeroM->getHeroById(2)->getExactPower());
  start(6, 0, 9, 3, 1, 0);
  LineUp l;
  l.set(1, SlotRecord{kMe, 1});
  l.set(4, SlotRecord{7777, 3});  // hired for the old run
  l.set(5, SlotRecord{kMe, 2});
  FmtM->setClimb(l);
  // Each of these gets a value other than its reset value, and the button its other look, so that
  // the checks after the reply can tell a real change from an untouched default.
  ClimbTowerM->setSweepFlag(true);
  ClimbTowerM->setMcryFlag(1);
  ClimbTowerM->setMonsterNum(4);
  ClimbTowerM->setAvgDfsPID(4242);
  ClimbTowerM->setDefPower(9000);
  strip->setSweepBtnTexture(0);

  pressStrip(*strip->buttonRestart());
  auto dialogs = deep<costCTowerDB>();
  ASSERT_EQ(dialogs.size(), 1u);
  press(*dialogs[0]->sBtn());
  auto resets = sent("msgid_P_TOWERRESET_REQ", 1);
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(resets[0], (json{{"Ext", 0}}));

  // Cleared before the reply goes out, so that the line-up save the reply sets off is the only one
  // counted below.
  peer.clearFrames();
  const json heroes = json::array({{{"Idx", 1}, {"CurHP", 500}, {"MaxHP", 500}, {"MP", 0}, {"HirePID", 0}}});
  peer.sendFrame(MsgID::msgid_P_TOWERRESET_ACK, 1,
                 json{{"ErrCode", 0}, {"ResetNum", 1}, {"LstResetT", 1767225700}, {"LstChlgLyr", 1},
                      {"LstLyrStat", 1}, {"BtHeroNum", 1}, {"HeroIf", heroes}}
                     .dump());
  // The checks below run without further waiting, so the models must be up to date by the time the
  // strip calls doReset.
  ASSERT_TRUE(until([&] { return resetsShown == 1; }));

  ClimbTowerModel& m = *ClimbTowerM;
  EXPECT_EQ(m.getLstChlgLyr(), 1);
  EXPECT_EQ(m.getLstLyrStat(), 1);
  EXPECT_EQ(m.getResetNum(), 1);
  EXPECT_EQ(m.getLstResetT(), 1767225700);
  ASSERT_EQ(m.getHeroIf().size(), 1u);
  EXPECT_EQ(m.getHeroIf()[0].Idx, 1);
  EXPECT_FALSE(m.getSweepFlag());
  EXPECT_EQ(m.getMcryFlag(), 0);
  // Present but empty is what counts here; a value that was merely absent would fail.
  ASSERT_TRUE(m.getMcryIf());
  EXPECT_TRUE(m.getMcryIf()->empty());
  EXPECT_EQ(m.getMonsterNum(), 0);
  EXPECT_EQ(m.getAvgDfsPID(), 0);
  EXPECT_EQ(m.getDefPower(), 0);
  // VIP 6 allows three, the reply reports one used, and 3 - 1 leaves 2.
  EXPECT_EQ(shownCount(), "2");
  EXPECT_EQ(sweepPicture(), TowerBtnsController::kTextureNormal1);

  LineUp kept = FmtM->get(FMT_CLIMB_INS);
  EXPECT_EQ(kept.slot(1), FmtSlot(SlotRecord{kMe, 1}));
  EXPECT_TRUE(kept.slot(4).empty());
  EXPECT_EQ(kept.slot(5), FmtSlot(SlotRecord{kMe, 2}));
  auto saves = sent("msgid_P_FMT_REQ", 1);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["FmtType"], FMT_CLIMB_INS);
  // The sum is 1000.4 + 234.4 = 1234.8, which becomes 1235. Rounding each hero first would give
  // 1000 + 234 = 1234, or 1001 + 235 = 1236 if rounded up.
  EXPECT_EQ(saves[0]["Power"], 1235);  // 1234.8 rounded up once
  json slots = json::array();
  // The save lists all nine slots in order, with hero ID 0 for an empty one. Slot 4, emptied of
  // its hired hero, must look like any other empty slot and carry no owner.
  for (int k = 1; k <= 9; ++k) slots.push_back({{"HeroID", k == 1 ? 1 : k == 5 ? 2 : 0}, {"HirePID", 0}});
  EXPECT_EQ(saves[0]["HeroIf"], slots);
  peer.sendFrame(MsgID::msgid_P_FMT_ACK, 1, json{{"ErrCode", 0}, {"CurCoin", 4321}}.dump());
  // The save's own reply carries the new coin total, which replaces the 1000 the player started
  // with.
  ASSERT_TRUE(until([&] { return Player->getCoin() == 4321; }));
}

TEST_F(TowerButtons, AResetLeavingOnlyAHiredHeroEmptiesTheLineUpAndSavesNothing) {
  start(6, 0, 9, 3, 1, 0);
  LineUp l;
  // The only slot belongs to another player, so dropping hired heroes leaves nothing to save.
  l.set(2, SlotRecord{7777, 3});
  FmtM->setClimb(l);
  // Calls the confirmation's handler directly; the dialog itself is covered by the test above.
  strip->onUIMsgConfirmBack();
  ASSERT_EQ(sent("msgid_P_TOWERRESET_REQ", 1).size(), 1u);
  peer.clearFrames();
  peer.sendFrame(MsgID::msgid_P_TOWERRESET_ACK, 1,
                 json{{"ErrCode", 0}, {"ResetNum", 1}, {"LstChlgLyr", 1}, {"LstLyrStat", 1}}.dump());
  ASSERT_TRUE(until([&] { return resetsShown == 1; }));
  EXPECT_TRUE(FmtM->get(FMT_CLIMB_INS).allEmpty());
  EXPECT_TRUE(sent("msgid_P_FMT_REQ").empty());
}

TEST_F(TowerButtons, TheStripActsWhenATouchBeginsAndDispatchesByName) {
  // Floor 1 without a box makes both the sweep and the reset refuse with a toast. Neither opens a
  // dialog that would cover the strip and catch the next touch.
  start(6, 0, 1, 1, 0, 0);
  const auto& arr = strip->btnArr();
  ASSERT_EQ(arr.size(), 4u);
  EXPECT_EQ(arr[0]->getName(), "saodang");
  EXPECT_EQ(arr[1]->getName(), "restart");
  EXPECT_EQ(arr[2]->getName(), "rule");
  EXPECT_EQ(arr[3]->getName(), "exchange");
  // The rule button's question mark stands centred on it.
  int marks = 0;
  for (const auto& child : strip->buttonRule()->getChildren()) {
    auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
    if (!pic || pic->getTexture().name != TowerBtnsController::kRuleMark) continue;
    ++marks;
    const engine::Vec2 mark = orv::test::boxCentre(orv::test::worldBox(*pic));
    const engine::Vec2 button = orv::test::boxCentre(orv::test::worldBox(*strip->buttonRule()));
    EXPECT_NEAR(mark.x, button.x, 0.5f);
    EXPECT_NEAR(mark.y, button.y, 0.5f);
  }
  // Also proves that the centring checks inside the loop have run.
  EXPECT_EQ(marks, 1);

  touchDown(*strip->buttonSweep());
  // The toasts are not cleared between presses, so the counts add up: 1 after the sweep, 2 after
  // the reset.
  EXPECT_EQ(toasts.size(), 1u);  // before the finger is lifted
  lift(*strip->buttonSweep());
  EXPECT_EQ(toasts.size(), 1u);  // the release does nothing more

  touchDown(*strip->buttonRestart());
  EXPECT_EQ(toasts.size(), 2u);
  lift(*strip->buttonRestart());

  touchDown(*strip->buttonRule());
  auto rules = deep<ruleInfo>();
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0]->type(), 1);
  rules[0]->removeFromParent();  // the board takes every touch while it shows

  touchDown(*strip->buttonExchange());
  EXPECT_EQ(opened, (std::vector<std::string>{"[4]"}));  // the climb shop
}

TEST_F(TowerButtons, TheCountIsEmptyWithoutAPlayerRecord) {
  start(6, 0, 5, 1, 1, 1);
  EXPECT_EQ(shownCount(), "2");
  Player->clear();
  // Blanked by hand so that the old "2" cannot linger. The call below then passes only if it
  // writes no number.
  strip->resetLastTxt()->setString("");
  strip->showResetNum();
  EXPECT_EQ(shownCount(), "");
}

TEST_F(TowerButtons, TheFactoriesTitleAndSize) {
  // The texture is left unset for the first factory, which must fall back to its own default
  // picture.
  TowerButtonParams p;
  p.setScale9Enabled = true;
  p.setCapInsets = engine::ui::CapInsets(20, 20, 47, 11);
  p.width = 120;
  p.height = 46;
  p.title = "T";
  p.name = "btnChallenge";
  auto b = BaseButton::createButton(p);
  EXPECT_EQ(b->getNormalTexture().name, BaseButton::kDefaultNormal);
  EXPECT_EQ(b->getContentSize().width, 120);
  EXPECT_EQ(b->getName(), "btnChallenge");
  auto* title = dynamic_cast<engine::ui::Text*>(b->getChildByName("title"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->getFontSize(), BaseButton::kTitleSize);
  EXPECT_EQ(title->getString(), "T");
  p.textureNormal = std::nullopt;
  auto plain = TowerBtnsController::createButton(p);
  EXPECT_TRUE(plain->getNormalTexture().name.empty());  // no default in the strip's factory
  auto* stripTitle = dynamic_cast<engine::ui::Text*>(plain->getChildByName("title"));
  ASSERT_TRUE(stripTitle);
  EXPECT_EQ(stripTitle->getFontSize(), TowerBtnsController::kTitleSize);
}

TEST_F(TowerButtons, TheRulesBoardListsBothSectionsAndLeavesAfterClosing) {
  auto lines = TowerRulePanel::getRuleLabel();
  // Entry 0 heads the first section, entry 8 is a blank spacer and entry 9 heads the second. The
  // spacer counts as a line, so the list also shows 17 items.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_TRUE(lines[0].title);
  EXPECT_TRUE(lines[8].text.empty());
  EXPECT_TRUE(lines[9].title);
  auto board = TowerRulePanel::create();
  layer()->addChild(board, 5);
  // The board starts at scale 0 and grows, so its boxes can be measured only after the run below
  // has brought it to full size.
  EXPECT_EQ(board->panel()->getScale(), 0.0f);
  runFor(0.3);
  EXPECT_FLOAT_EQ(board->panel()->getScale(), 1.0f);
  EXPECT_EQ(board->list()->getItems().size(), 17u);
  {
    // The title plate stands centred at the board's top; its flowers lie on
    // its two ends, on its middle line.
    const engine::Rect boardBox = orv::test::worldBox(*board->panel());
    const engine::ui::ImageView* plate = nullptr;
    for (const auto& child : board->panel()->getChildren())
      if (auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
          pic && pic->getTexture().name == TowerRulePanel::kTitlePlate)
        plate = pic;
    // The pointer stays null if no child carries the plate's picture, and everything below reads
    // through it.
    ASSERT_NE(plate, nullptr);
    const engine::Rect title = orv::test::worldBox(*plate);
    EXPECT_NEAR(orv::test::boxCentre(title).x, orv::test::boxCentre(boardBox).x, 0.5f);
    EXPECT_LE(title.maxY(), boardBox.maxY());
    int flowers = 0;
    for (const auto& child : plate->getChildren()) {
      auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
      if (!pic || pic->getTexture().name != TowerRulePanel::kFlower) continue;
      ++flowers;
      const engine::Rect flower = orv::test::worldBox(*pic);
      EXPECT_GE(flower.minX(), title.minX());
      EXPECT_LE(flower.maxX(), title.maxX());
      EXPECT_NEAR(orv::test::boxCentre(flower).y, orv::test::boxCentre(title).y, 0.5f);
    }
    EXPECT_EQ(flowers, 2);
  }
  press(*board->closeButton());
  // Closing is flagged at once, but the board stays on the layer until its animation ends; only
  // then is its parent null.
  EXPECT_TRUE(board->closing());
  runFor(0.5);
  EXPECT_EQ(board->getParent(), nullptr);
}

}  // namespace
}  // namespace orv::app::tower_buttons_test
