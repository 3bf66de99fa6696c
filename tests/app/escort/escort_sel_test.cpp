// The escort grade choice on the escort screen against a scripted game
// server: the refresh line by the day's refreshes, a free refresh sent at
// once and a paid one confirmed first, too few diamonds, the legendary grade
// refusing both the refresh and the call, the call through its confirmation,
// the doubled reward on the panel and the card, the start limit with a
// bought escort, the escort time in whole minutes and where the card stands.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/common/LangM.h"
#include "app/escort/EscortScreenHost.h"
#include "app/guide/GuideM.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/common/uiBaseSuper/baseDB.h"
#include "app/uitab/escort/sel/EscortKindInfo.h"
#include "app/uitab/escort/sel/EscortSel.h"

namespace orv::app::escort_sel_test {
namespace {

using Json = nlohmann::json;
using escortUi::EscortKindInfo;
using escortUi::EscortSel;

constexpr const char* kRefreshReq = "msgid_P_REFRESHESCTKIND_REQ";
constexpr const char* kRefreshAck = "msgid_P_REFRESHESCTKIND_ACK";
constexpr const char* kCallReq = "msgid_P_CALLLEGENDKIND_REQ";
constexpr const char* kCallAck = "msgid_P_CALLLEGENDKIND_ACK";
constexpr const char* kStartReq = "msgid_P_ESCORT_REQ";
constexpr const char* kStartAck = "msgid_P_ESCORT_ACK";

// Fixture that reaches the grade choice through the whole escort screen, so a press passes through
// the screen's own handlers, its dialogs and the scripted server before a test reads the panel or
// the request counts.
class EscortSelScreen : public escort_screen_host::EscortScreenHost {
 protected:
  // Opens the screen with that record and diamonds, and the grade choice.
  EscortSel& openSel(const Json& record, int64_t gold) {
    // The record and the diamonds are in place before the screen opens, so its first drawing
    // already shows them. The returned panel belongs to the controller; use the reference only
    // until close().
    EscortM->init(record);
    Player->setGold(gold);
    open();
    EscortSel* sel = controller ? controller->sel() : nullptr;
    // A fatal gtest assertion needs a function returning void, so a missing panel is reported by
    // throwing, which ends the test before a null reference is made.
    if (!sel) throw std::runtime_error("the escort screen did not open with its grade choice");
    controller->showSel();
    settle(0.5);
    return *sel;
  }
  // The middle argument of escortIf is the robbery count, which stays 0 here. CurKind is the grade
  // on offer, not the grade of a caravan already under way.
  Json recordWith(int refreshNum, int curKind = 1, int escortNum = 0) const {
    Json r = escortIf(escortNum, 0, refreshNum);
    r["CurKind"] = curKind;
    return r;
  }
  // Releases the button the tutorial knows under "Escort_" + its node name.
  void press(const std::string& node) {
    ASSERT_TRUE(GuideM);
    // The touch comes back as an optional: an unknown target and an unhandled touch both count as
    // a failed press. The test goes on after it, so later expectations may fail as a consequence.
    EXPECT_TRUE(GuideM->forwardGuideTouch("Escort_" + node, engine::ui::TouchEventType::Ended).value_or(false)) << node;
    settle(0.2);
  }
  // Agrees to the open dialog of that type. A failed assertion leaves only this helper, not the
  // calling test, so callers check the outcome themselves.
  void confirm(std::string_view type) {
    auto* d = dynamic_cast<baseDB*>(onLayer(type));
    ASSERT_NE(d, nullptr) << type;
    ASSERT_NE(d->sBtn(), nullptr);
    // Began and Ended together make one full tap; the settling after them lets the dialog act and
    // its request go out.
    d->sBtn()->simulateTouch(engine::ui::TouchEventType::Began);
    d->sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
    settle(0.5);
  }
  static std::string refreshFree() { return getLangTxt("本次刷新: ") + getLangTxt("免费"); }
  // The label already ends in a space and the price adds another, so the two forms of the line
  // differ in spacing as well as in words.
  static std::string refreshPaid(int price) { return getLangTxt("本次刷新: ") + " " + std::to_string(price); }
};

TEST_F(EscortSelScreen, TheRefreshLineFollowsTheRefreshesUsedToday) {
  struct Case {
    int used;
    std::string text;
    bool diamond;
  };
  EscortSel& sel = openSel(recordWith(0), 50);
  // The count is of refreshes already used, so 2 still shows the third one as free. The paid rows
  // fit 5 x (used - 2) held at 50: 3 gives 5, 4 gives 10, and 14 would give 60 but shows 50.
  for (const Case& c : std::vector<Case>{{0, refreshFree(), false},
                                         {2, refreshFree(), false},
                                         {3, refreshPaid(5), true},
                                         {4, refreshPaid(10), true},
                                         {14, refreshPaid(50), true},
                                         {30, refreshPaid(50), true}}) {
    SCOPED_TRACE(c.used);
    EscortM->setRefreshNum(c.used);
    // Setting the count on the model is followed by an explicit redraw, since no server reply
    // arrives here to cause one.
    sel.setRefleshTimes();
    EXPECT_EQ(sel.refreshText(), c.text);
    EXPECT_EQ(sel.refreshShowsDiamond(), c.diamond);
  }
}

TEST_F(EscortSelScreen, AFreeRefreshIsSentAtOnceAndAPaidOneAsksFirst) {
  EscortSel& sel = openSel(recordWith(2), 50);
  // Scripted ahead of the press, because the free refresh goes out at once. RefreshNum 3 in the
  // reply uses up the free ones and makes the next refresh cost 5.
  peer.answer(
      kRefreshReq, kRefreshAck,
      Json{{"ErrCode", 0}, {"RefreshNum", 3}, {"CurKind", 3}, {"LstRefreshT", serverNow()}, {"CurGold", 50}}.dump());
  press("Button_sel_reflesh");
  EXPECT_EQ(onLayer("escortRefreshCostDB"), nullptr);
  // The diamond appears only when the line turns from free to paid, so it marks the moment the
  // reply has been applied.
  ASSERT_TRUE(settleUntil([&] { return sel.refreshShowsDiamond(); }));
  EXPECT_EQ(requests(kRefreshReq), 1u);
  // The reply redraws the grade and the refresh line.
  EXPECT_EQ(sel.gradeText(), getLangTxt("当前可护送神石品质") + ": " + *EscortViewProp::getCNByType(3));
  EXPECT_EQ(sel.refreshText(), refreshPaid(5));
  // The first number is the item's grade; the second is 3 for the grade now on offer and 2 for one
  // that is not.
  EXPECT_EQ(sel.itemMovement(3), "yasong_3_3");
  EXPECT_EQ(sel.itemMovement(1), "yasong_1_2");

  // The fourth costs diamonds: nothing leaves before the player agrees.
  press("Button_sel_reflesh");
  ASSERT_NE(onLayer("escortRefreshCostDB"), nullptr);
  EXPECT_EQ(requests(kRefreshReq), 1u);
  confirm("escortRefreshCostDB");
  EXPECT_TRUE(settleUntil([&] { return requests(kRefreshReq) == 2; }));
}

TEST_F(EscortSelScreen, TooFewDiamondsOpenTheNotEnoughDialogAndSendNothing) {
  struct Case {
    const char* name;
    int used, curKind;
    int64_t gold;
    const char* button;
    const char* opens;
  };
  // Each price is tried one diamond short and exactly met. With 4 refreshes used the fifth costs
  // 10, so 9 fails and 10 reaches the confirmation; the call likewise turns at 250.
  for (const Case& c : std::vector<Case>{
           {"refresh 5 with 9", 4, 1, 9, "Button_sel_reflesh", "costNotEnough"},
           {"refresh 5 with 10", 4, 1, 10, "Button_sel_reflesh", "escortRefreshCostDB"},
           {"call with 249", 0, 3, 249, "Button_sel_call", "costNotEnough"},
           {"call with 250", 0, 3, 250, "Button_sel_call", "escortCallLegendDB"},
       }) {
    SCOPED_TRACE(c.name);
    openSel(recordWith(c.used, c.curKind), c.gold);
    press(c.button);
    EXPECT_NE(onLayer(c.opens), nullptr);
    // Zero holds for the affordable rows too: their dialog is open but nobody has agreed to it
    // yet.
    EXPECT_EQ(requests(kRefreshReq) + requests(kCallReq), 0u);
    close();
  }
}

TEST_F(EscortSelScreen, TheLegendaryGradeRefusesRefreshAndCallWithTheirToasts) {
  // Free refreshes are left and 5000 diamonds cover the call, so only the grade can be the reason
  // for both refusals.
  openSel(recordWith(0, 5), 5000);
  press("Button_sel_reflesh");
  EXPECT_EQ(toast(), getLangTxt("已是最高品质了，无法刷新"));
  settle(2.5);
  press("Button_sel_call");
  EXPECT_EQ(toast(), getLangTxt("已是最高品质了，无法召唤"));
  EXPECT_EQ(onLayer("escortCallLegendDB"), nullptr);
  EXPECT_EQ(onLayer("costNotEnough"), nullptr);
  // Time for a stray request to reach the server before the count is read.
  settle(0.5);
  EXPECT_EQ(requests(kRefreshReq) + requests(kCallReq), 0u);
}

TEST_F(EscortSelScreen, TheConfirmedCallOffersTheLegendaryGrade) {
  EscortSel& sel = openSel(recordWith(0, 2), 300);
  // CurGold 50 is what remains of 300 after the 250 of the call.
  peer.answer(kCallReq, kCallAck, Json{{"ErrCode", 0}, {"CurKind", 5}, {"CurGold", 50}}.dump());
  press("Button_sel_call");
  EXPECT_EQ(requests(kCallReq), 0u);
  confirm("escortCallLegendDB");
  ASSERT_TRUE(settleUntil([&] { return EscortM->getCurKind() == 5; }));
  EXPECT_EQ(sel.gradeText(), getLangTxt("当前可护送神石品质") + ": " + *EscortViewProp::getCNByType(5));
  EXPECT_EQ(sel.itemMovement(5), "yasong_5_3");
  EXPECT_EQ(Player->getGold(), 50);
}

TEST_F(EscortSelScreen, TheDoubleRewardShowsTwiceOnThePanelAndTheCard) {
  // Grade 3 pays 1000 at level 30, without a VIP bonus.
  Player->setLvl(30);
  // The double-reward activity runs from an hour ago for a day.
  escortDoubleFor(86400);
  EscortSel& sel = openSel(recordWith(0, 3), 50);
  // Grade 3 pays 800 plus 40 for each level past 25: at level 30 that is 800 + 5 x 40 = 1000,
  // doubled to 2000.
  const std::string doubled = "2000 (" + getLangTxt("双倍") + ")";
  EXPECT_EQ(sel.awardText(), getLangTxt("护送奖励") + ": " + doubled);
  sel.item(3)->simulateTouch(engine::ui::TouchEventType::Began);
  ASSERT_TRUE(sel.kindInfo()->isVisible());
  EXPECT_EQ(sel.kindInfo()->awardText(), doubled);
  // Item 3 is still held: the one card is shared by the items and follows the latest press.
  sel.item(4)->simulateTouch(engine::ui::TouchEventType::Began);
  EXPECT_EQ(sel.kindInfo()->titleText(), *EscortViewProp::getCNByType(4));
  // Grade 4 at level 30: 1200 + 5 x 65.
  EXPECT_EQ(sel.kindInfo()->awardText(), "3050 (" + getLangTxt("双倍") + ")");
}

TEST_F(EscortSelScreen, StartingCountsTheEscortsBoughtToday) {
  struct Case {
    int started;
    bool sent;
  };
  // Five escorts a day plus the one bought make six: with 5 started one more may go, with 6 none.
  for (const Case& c : std::vector<Case>{{5, true}, {6, false}}) {
    SCOPED_TRACE(c.started);
    // The request count runs on through both rows, so each row compares against its own starting
    // figure.
    const size_t before = requests(kStartReq);
    CostM->create();
    CostM->setData(EVF_BuyENum, 1);
    // showSel opens the panel directly, past the escort button's own check of the limit, so the
    // refusal at 6 comes from the start button.
    EscortSel& sel = openSel(recordWith(0, 2, c.started), 50);
    peer.answer(kStartReq, kStartAck,
                Json{{"ErrCode", 0},
                     {"CurKind", 1},
                     {"EscortKind", 2},
                     {"EscortNum", c.started + 1},
                     {"LstEscortT", serverNow()},
                     {"EscorIf", caravan(kMe, 2, 0, 1800)}}
                    .dump());
    press("Button_sel_start");
    settle(0.5);
    EXPECT_EQ(requests(kStartReq) - before, c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(EscortM->getEscortNum(), c.started + 1);
      EXPECT_EQ(EscortM->getEscortKind(), 2);
      // The panel closes once the caravan set out.
      EXPECT_FALSE(sel.isShown());
    } else {
      EXPECT_EQ(toast(), getLangTxt("护送次数已经到上限"));
      EXPECT_TRUE(sel.isShown());
    }
    close();
  }
}

TEST_F(EscortSelScreen, TheEscortTimeShowsInWholeMinutes) {
  // 1799 s at every VIP level.
  props::VipNumProp table = escort_records::escortVipTable(0, 0, 1799);
  // The model is handed a pointer to a local table, which must outlive its use by the open screen.
  EscortM->setVipTable(&table);
  EscortSel& sel = openSel(recordWith(0), 50);
  // 1799 s is 29 minutes and 59 seconds and shows as 29: the seconds are dropped, not rounded.
  // Panel and card space the same figure differently.
  EXPECT_EQ(sel.timeText(), getLangTxt("护送时间") + ":  29 " + getLangTxt("分钟"));
  sel.item(2)->simulateTouch(engine::ui::TouchEventType::Began);
  EXPECT_EQ(sel.kindInfo()->timeText(), getLangTxt("护送时间") + ": 29" + getLangTxt("分钟"));
  close();
  // The fixture's table goes back after the screen has closed and before the local one ends, so
  // the model keeps no pointer to a dead table.
  EscortM->setVipTable(&vip);
}

TEST_F(EscortSelScreen, TheCardStandsAboveItsItemAlignedAtTheRowsEnds) {
  EscortSel& sel = openSel(recordWith(0), 50);
  struct Case {
    int grade;
    const char* align;
  };
  // The end items align the card with their outer edges, which keeps it from reaching past the
  // row; the middle item has it centred.
  for (const Case& c : std::vector<Case>{{1, "left"}, {3, "centre"}, {5, "right"}}) {
    SCOPED_TRACE(c.grade);
    engine::ui::Widget* item = sel.item(c.grade);
    ASSERT_NE(item, nullptr);
    item->simulateTouch(engine::ui::TouchEventType::Began);
    EscortKindInfo* card = sel.kindInfo();
    ASSERT_TRUE(card->isVisible());
    const engine::Size is = item->getContentSize();
    // Corners are compared in world space, so the check does not depend on which parent the item
    // or the card hangs from.
    const engine::Vec2 itemLow = item->convertToWorldSpace({0, 0});
    const engine::Vec2 itemHigh = item->convertToWorldSpace({is.width, is.height});
    const engine::Vec2 cardLow = card->convertToWorldSpace({0, 0});
    const engine::Vec2 cardHigh = card->convertToWorldSpace({EscortKindInfo::kWidth, EscortKindInfo::kHeight});
    // The rise is measured from the item's lower edge, not from its top.
    EXPECT_NEAR(cardLow.y, itemLow.y + EscortSel::kCardRise, 0.01);
    // For the centred card the sums of left and right edges are compared: equal sums mean equal
    // midpoints.
    if (std::string(c.align) == "left") EXPECT_NEAR(cardLow.x, itemLow.x, 0.01);
    else if (std::string(c.align) == "right") EXPECT_NEAR(cardHigh.x, itemHigh.x, 0.01);
    else EXPECT_NEAR(cardLow.x + cardHigh.x, itemLow.x + itemHigh.x, 0.01);
    // A release outside the item ends the press as cancelled.
    item->simulateTouch(engine::ui::TouchEventType::Canceled);
    EXPECT_FALSE(card->isVisible());
  }
}

}  // namespace
}  // namespace orv::app::escort_sel_test
