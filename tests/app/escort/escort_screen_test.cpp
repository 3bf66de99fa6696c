// The escort screen through the router over a scripted server: the day
// check, the caravan top-up on the server clock, the robbery counts from
// events, the return from the background, the own caravan's countdown and
// its end, the double-reward line and award, the buttons and the back
// button, and a refused caravan list.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/EscortEvents.h"
#include "app/escort/EscortScreenHost.h"
#include "app/guide/GuideM.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/props/core/LangPair.h"
#include "app/uitab/escort/award/EscortAward.h"
#include "app/uitab/escort/btns/EscortBtnController.h"
#include "app/uitab/escort/playerList/EscortPlayerList.h"
#include "app/uitab/escort/report/EscortReport.h"
#include "app/uitab/escort/sel/EscortSel.h"

#include "engine/ui/ImageView.h"
#include "support/WorldBox.h"

namespace orv::app::escort_screen_test {
namespace {

using Json = nlohmann::json;
using Btn = escortUi::EscortBtnController;

class UIEscortControllerTest : public escort_screen_host::EscortScreenHost {
 protected:
  // The server clock set to `t`, one tick of the screen at it, then the
  // session polled for a while with the clock standing.
  void tickAt(int64_t t) {
    advance(t - TimeEventM->getTimes());
    ASSERT_EQ(TimeEventM->getTimes(), t);
    controller->onUpdate(1.0 / 24);
    for (int i = 0; i < 40; ++i) {
      pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // The player's own caravan of that grade with `left` seconds to go, as the
  // roads report it.
  void ownCaravan(int grade, int64_t left, int64_t escortT = 600) {
    EscortM->setEscortKind(grade);
    EscortM->setSelfStartEsctT(serverNow(left - escortT));
    EscortM->setSelfEscortT(escortT);
    controller->showPlayerSelf();
  }
  bool escortButtonShown() const {
    auto* b = controller->buttons() ? controller->buttons()->button(Btn::kEscortButton) : nullptr;
    return b && b->isVisible();
  }
};

TEST_F(UIEscortControllerTest, OpeningOnANewDayZeroesOnlyTheCountsOfAnEarlierDay) {
  const int64_t today = serverNow(), earlier = serverNow(-2 * 86400);
  ASSERT_TRUE(TimeEventM->isToday(today));
  ASSERT_FALSE(TimeEventM->isToday(earlier));
  struct Case {
    const char* name;
    int64_t robT, escortT, refreshT;
    int64_t robs, escorts, refreshes;
  };
  for (const Case& c : std::vector<Case>{
           {"all today", today, today, today, 3, 2, 4},
           {"robbery of an earlier day", earlier, today, today, 0, 2, 4},
           {"escort of an earlier day", today, earlier, today, 3, 0, 4},
           {"refresh of an earlier day", today, today, earlier, 3, 2, 0},
           {"never", 0, 0, 0, 0, 0, 0},
       }) {
    SCOPED_TRACE(c.name);
    EscortM->init(Json{{"RobNum", 3},
                       {"EscortNum", 2},
                       {"RefreshNum", 4},
                       {"LstRobT", c.robT},
                       {"LstEscortT", c.escortT},
                       {"LstRefreshT", c.refreshT}});
    open();
    EXPECT_EQ(EscortM->getRobNum(), c.robs);
    EXPECT_EQ(EscortM->getEscortNum(), c.escorts);
    EXPECT_EQ(EscortM->getRefreshNum(), c.refreshes);
    close();
  }
}

TEST_F(UIEscortControllerTest, OpeningAsksForAWholeListAndBuildsTheScreen) {
  open();
  const auto lists = bodies(kListReq);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0], (Json{{"First", 0}, {"Type", 0}}));
  EXPECT_EQ(EscortM->getFirstGetPlayer(), 1);
  EXPECT_EQ(controller->titleText(), getLangTxt("神石护送"));
  EXPECT_FALSE(controller->award()->isVisible());
  EXPECT_TRUE(escortButtonShown());
  EXPECT_FALSE(controller->alphaBgVisible());
  EXPECT_FALSE(controller->doubleLineShown());
  {
    // The rules button's picture stands centred on the button.
    engine::ui::Widget* rule = controller->buttons()->button(Btn::kRuleButton);
    ASSERT_NE(rule, nullptr);
    const engine::Vec2 button = orv::test::boxCentre(orv::test::worldBox(*rule));
    int pictures = 0;
    for (const auto& child : rule->getChildren()) {
      if (!dynamic_cast<const engine::ui::ImageView*>(child.get())) continue;
      ++pictures;
      const engine::Vec2 at = orv::test::boxCentre(orv::test::worldBox(*child));
      EXPECT_NEAR(at.x, button.x, 0.5f);
      EXPECT_NEAR(at.y, button.y, 0.5f);
    }
    EXPECT_EQ(pictures, 1);
  }
  // A second visit sends First 1.
  close();
  open();
  EXPECT_EQ(bodies(kListReq).back(), (Json{{"First", 1}, {"Type", 0}}));
}

TEST_F(UIEscortControllerTest, TheTopUpComesTwentySecondsAfterTheFirstTickAndEveryTwentyAfter) {
  open();
  ASSERT_TRUE(controller->topUpMark());
  const int64_t mark = *controller->topUpMark();
  tickAt(mark + 19);
  EXPECT_EQ(requests(kListReq), 1u);
  tickAt(mark + 20);
  ASSERT_EQ(requests(kListReq), 2u);
  // Nothing is on the roads: all twenty are missing, five of them legendary.
  EXPECT_EQ(bodies(kListReq)[1], (Json{{"First", 1}, {"Type", 20}, {"LegendNum", 5}}));
  tickAt(mark + 39);
  EXPECT_EQ(requests(kListReq), 2u);
  tickAt(mark + 40);
  EXPECT_EQ(requests(kListReq), 3u);
}

TEST_F(UIEscortControllerTest, TheTopUpAsksOnlyForTheMissingCaravansAndLegends) {
  open();
  ASSERT_TRUE(controller->topUpMark());
  const int64_t mark = *controller->topUpMark();
  ASSERT_NE(controller->roads(), nullptr);
  // Twenty in a list, more than keep clear of each other on the roads: the
  // top-up asks for as many as wait and for the two legends short of five.
  controller->updatePlayer(caravans(20, 3), 0);
  const int shown = controller->roads()->shownCount();
  ASSERT_GE(shown, 12);
  ASSERT_LT(shown, 20);
  ASSERT_EQ(controller->roads()->legendCount(), 3);
  tickAt(mark + 19);
  EXPECT_EQ(requests(kListReq), 1u);
  tickAt(mark + 20);
  ASSERT_EQ(requests(kListReq), 2u);
  EXPECT_EQ(bodies(kListReq)[1], (Json{{"First", 1}, {"Type", 20 - shown}, {"LegendNum", 2}}));
  // Seventeen with two legendary: the missing ones, three of them legendary at most.
  controller->updatePlayer(caravans(17, 2), 0);
  const int shownNow = controller->roads()->shownCount();
  ASSERT_EQ(controller->roads()->legendCount(), 2);
  tickAt(mark + 40);
  ASSERT_EQ(requests(kListReq), 3u);
  EXPECT_EQ(bodies(kListReq)[2], (Json{{"First", 1}, {"Type", 20 - shownNow}, {"LegendNum", 3}}));
}

TEST_F(UIEscortControllerTest, RobberyCountsFollowTheResultAndAQuitCountsOne) {
  EscortM->init(escortIf(0, 3));
  open();
  ObjNotificationM->postEvent(ARENA_BATTLE_EXIT_BYSELF);
  EXPECT_EQ(EscortM->getRobNum(), 4);
  EXPECT_NEAR(static_cast<double>(EscortM->getLstRobT()), static_cast<double>(serverNow()), 1.0);
  const int64_t at = serverNow(-5);
  ObjNotificationM->postEvent(ESCORT_BATTLE_RESULT, EventData{{"RobNum", 7}, {"LstRobT", at}, {"BRet", 1}});
  EXPECT_EQ(EscortM->getRobNum(), 7);
  EXPECT_EQ(EscortM->getLstRobT(), at);
  // Unreadable figures leave the counts alone.
  ObjNotificationM->postEvent(ESCORT_BATTLE_RESULT, EventData{{"RobNum", "many"}, {"LstRobT", -4}});
  EXPECT_EQ(EscortM->getRobNum(), 7);
  EXPECT_EQ(EscortM->getLstRobT(), at);
}

TEST_F(UIEscortControllerTest, BackFromTheBackgroundReSyncsOnlyAfterMoreThanFiveSeconds) {
  open();
  struct Case {
    Json payload;
    int resyncs;
  };
  for (const Case& c : std::vector<Case>{{Json{{"backUseTime", 5}}, 0},
                                         {Json{{"backUseTime", 6}}, 1},
                                         {Json{{"backUseTime", "6"}}, 0},
                                         {Json::object(), 0}}) {
    SCOPED_TRACE(c.payload.dump());
    const int before = controller->resyncCount();
    ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT, c.payload);
    EXPECT_EQ(controller->resyncCount() - before, c.resyncs);
  }
}

TEST_F(UIEscortControllerTest, TheOwnCountdownEndsWithOneToastAndFreesTheEscortButton) {
  open();
  ownCaravan(1, 3);
  EXPECT_FALSE(escortButtonShown());
  EXPECT_TRUE(controller->award()->isVisible());
  settle(1.0 / 24);
  EXPECT_EQ(controller->buttons()->timeText(), "00:00:03");
  EXPECT_EQ(controller->getSelfEscortLastTime(), 3);
  ASSERT_TRUE(settleUntil([&] { return toast().has_value(); }, 6));
  // In English only the sentence; in Chinese the grade's name leads.
  const std::string expected = props::languageIsEnglish() ? getLangTxt("成功护送成功，请邮件查收奖励")
                                                          : getLangTxt("你的") + *EscortViewProp::getCNByType(1) + "," +
                                                                getLangTxt("成功护送成功，请邮件查收奖励");
  EXPECT_EQ(*toast(), expected);
  EXPECT_EQ(controller->buttons()->timeText(), "00:00:00");
  EXPECT_TRUE(escortButtonShown());
  EXPECT_FALSE(controller->award()->isVisible());
  EXPECT_EQ(controller->getSelfEscortLastTime(), 0);
  // The toast fades and does not come back.
  ASSERT_TRUE(settleUntil([&] { return !toast(); }, 8));
  settle(4);
  EXPECT_FALSE(toast());
}

TEST_F(UIEscortControllerTest, TheEscortButtonRefusesWhileTheOwnCaravanRunsOrNoEscortIsLeft) {
  open();
  ownCaravan(2, 300);
  controller->buttons()->onEscortClick();
  EXPECT_EQ(toast(), getLangTxt("你已经开始护送"));
  EXPECT_FALSE(controller->sel()->isShown());
  close();
  // Five escorts made, none bought: no grade choice.
  EscortM->init(escortIf(5));
  open();
  tap(controller->buttons()->button(Btn::kEscortButton));
  EXPECT_FALSE(controller->sel()->isShown());
  EXPECT_FALSE(controller->alphaBgVisible());
  close();
  EscortM->init(escortIf(4));
  open();
  tap(controller->buttons()->button(Btn::kEscortButton));
  EXPECT_TRUE(controller->sel()->isShown());
  EXPECT_TRUE(controller->alphaBgVisible());
}

TEST_F(UIEscortControllerTest, TheDoubleRewardShowsItsTimeAndDoublesTheAward) {
  escortDoubleFor(500);
  EscortM->init(escortIf());
  open();
  EXPECT_TRUE(controller->doubleLineShown());
  EXPECT_EQ(controller->doubleTimeText().substr(0, 6), "00:08:");
  // Grade 3 at level 40 and VIP 0: 800 + 15 × 40 stones.
  ASSERT_EQ(EscortM->getEscortKindEncMagicStone(3), 1400);
  ownCaravan(3, 300);
  EXPECT_EQ(controller->award()->amountText(), "2800 (" + getLangTxt("双倍") + ")");
  escortDoubleFor(std::nullopt);
  settle(1.1);
  EXPECT_FALSE(controller->doubleLineShown());
  controller->setAwardVisible(true);
  EXPECT_EQ(controller->award()->amountText(), "1400");
  // A grade of 0 leaves the amount as it was.
  EscortM->setEscortKind(0);
  controller->setAwardVisible(true);
  EXPECT_EQ(controller->award()->amountText(), "1400");
}

// Legendary caravans in the middle of the top road, under the double-reward
// line: their names stay clear of its words.
TEST_F(UIEscortControllerTest, TheTopRoadsNamesStayClearOfTheDoubleRewardLine) {
  escortDoubleFor(500);
  EscortM->init(escortIf());
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < 6; ++i) list.push_back(caravan(500 + i, 5, 100 + 320 * i, 1800));
  answerList(list);
  open();
  settle(1.0);
  ASSERT_TRUE(controller->doubleLineShown());
  const auto& top = controller->roads()->roadItems(escortUi::EscortPlayerList::kLegendRoad);
  ASSERT_GE(top.size(), 3u);
  std::vector<engine::Rect> words;
  auto* line = controller->layoutRoot()->seekByNameAs<engine::ui::Widget>("Panel_double_time");
  ASSERT_NE(line, nullptr);
  for (const auto& child : line->getChildren())
    if (child->isVisible() && child->getContentSize().width > 0) words.push_back(orv::test::worldBox(*child));
  ASSERT_FALSE(words.empty());
  for (const auto& it : top) {
    const engine::Rect name = orv::test::worldBox(*it->nameLabel());
    for (const auto& w : words)
      EXPECT_FALSE(orv::test::boxesOverlap(name, w)) << it->caravan().Nickname << " at tier " << it->nameTier();
  }
}

TEST_F(UIEscortControllerTest, TheBackButtonClosesTheReportThenTheChoiceThenTheScreen) {
  open();
  controller->showReport();
  EXPECT_TRUE(controller->report()->isShown());
  EXPECT_TRUE(controller->alphaBgVisible());
  // One panel at a time.
  controller->showSel();
  EXPECT_FALSE(controller->sel()->isShown());
  controller->onBackClick();
  settle(0.5);
  EXPECT_FALSE(controller->report()->isShown());
  controller->showSel();
  EXPECT_TRUE(controller->sel()->isShown());
  controller->onBackClick();
  settle(0.5);
  EXPECT_FALSE(controller->sel()->isShown());
  const std::string real = screen->getRealName();
  ASSERT_TRUE(ScenesM->screenOf(real));
  controller->onBackClick();
  settle(0.2);
  EXPECT_FALSE(ScenesM->screenOf(real));
}

TEST_F(UIEscortControllerTest, ARefusedCaravanListGetsThePromptAndChangesNothing) {
  EscortM->init(escortIf(1, 2, 3));
  open();
  peer.answer(kListReq, kListAck, Json{{"ErrCode", 12}}.dump());
  tap(controller->buttons()->button(Btn::kRefreshButton));
  ASSERT_TRUE(settleUntil([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts.back(), 12);
  EXPECT_EQ(requests(kListReq), 2u);
  EXPECT_EQ(bodies(kListReq)[1], (Json{{"First", 1}, {"Type", 0}}));
  EXPECT_EQ(EscortM->getEscortNum(), 1);
  EXPECT_EQ(EscortM->getRobNum(), 2);
  EXPECT_EQ(EscortM->getRefreshNum(), 3);
}

TEST_F(UIEscortControllerTest, ButtonsAreTutorialTargetsAndTheScreenGoesQuietOnExit) {
  open();
  for (const char* name :
       {Btn::kRuleButton, Btn::kReportButton, Btn::kEscortButton, Btn::kLineupButton, Btn::kRefreshButton})
    EXPECT_TRUE(GuideM->getGuideTarget(std::string("Escort_") + name)) << name;
  EXPECT_TRUE(GuideM->getGuideTarget("Escort_Button_sel_return"));
  auto kept = controller;
  close();
  // Late events and ticks reach nothing of the closed screen.
  const int64_t robs = EscortM->getRobNum();
  ObjNotificationM->postEvent(ARENA_BATTLE_EXIT_BYSELF);
  EXPECT_EQ(EscortM->getRobNum(), robs);
  kept->onUpdate(1.0 / 24);
  settle(25);
  EXPECT_EQ(requests(kListReq), 1u);
}

// The caravans travel the roads to the screen's right edge with their names
// stacked over them, up to the roads' panel's top: a button standing among
// them (the rules' once did, at the top road's end) hides a name resting
// under it. Every button of the screen stands below the bottom road.
TEST_F(UIEscortControllerTest, TheButtonsStandOffTheRoadsWhereTheCaravansAndTheirNamesGo) {
  open();
  auto* roads = controller->uiWidget() ? controller->uiWidget()->seekByName(escortUi::UIEscortController::kRoadsPanel) : nullptr;
  ASSERT_NE(roads, nullptr);
  const float bottomRoad = roads->convertToWorldSpace({0, escortUi::EscortPlayerList::kBottomRoadY}).y;
  for (const char* name :
       {Btn::kRuleButton, Btn::kReportButton, Btn::kEscortButton, Btn::kLineupButton, Btn::kRefreshButton}) {
    engine::ui::Widget* button = controller->buttons()->button(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_LE(orv::test::worldBox(*button).maxY(), bottomRoad) << name;
  }
}

}  // namespace
}  // namespace orv::app::escort_screen_test
