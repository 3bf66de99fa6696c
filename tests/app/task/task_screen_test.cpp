// The task screen over a loopback game server: the five kinds as tabs with
// their markers, rows with their targets, progress, rewards and buttons, a
// claim that pays, removes the row and fills the liveness bar until a box
// glows, the box's claim, a go-to from a row, the reward pop-up's progress
// line, and the close that stops the task screens' timers.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "support/ScreenFixture.h"
#include "app/models/task/TaskM.h"
#include "app/models/task/everyDayTime.h"
#include "app/screens/ScreenFixture.h"
#include "app/uitab/encourage/encTask.h"
#include "app/uitab/task/UITaskController.h"
#include "engine/ui/Text.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"
#include "app/common/events/TaskEvents.h"

namespace orv::app::models_test {
namespace {

using namespace luaDefine;
using Json = nlohmann::json;
using Refs = std::vector<std::pair<int, int>>;

constexpr const char* kTaskLayout = "res/uitab/uiTask/uiTask.json";

// The keys are the ones TaskData::read expects. `cond` becomes TCond unchanged, so the caller
// chooses the progress key as well as the value.
Json screenTask(int line, int idx, int state, int type, Json cond) {
  return {{"TLineID", line}, {"TIdx", idx}, {"TState", state}, {"TType", type}, {"TUpdateT", 0}, {"TCond", cond}};
}

// Every text under a node, depth first.
void textsUnder(const engine::Node& node, std::vector<std::string>& out) {
  // The node itself comes before its children. Visibility is not asked, so hidden texts are
  // collected too, and `out` is appended to without being cleared.
  if (auto* t = dynamic_cast<const engine::ui::Text*>(&node)) out.push_back(t->getString());
  for (const auto& child : node.getChildren()) textsUnder(*child, out);
}

// Keeps what one open screen needs: the language, the handle that destroys it, a weak way back to
// the controller and a log of routed menu entries. Tests that need tasks call load() first and
// open() after it, so the screen is built over a filled model.
class TaskScreen : public ScreenFixture {
 protected:
  static BuildConfig cnBuild() {
    BuildConfig c;
    c.ORVANE_LANGUAGE = "cn";
    return c;
  }
  TaskScreen() {
    // Later numbers rest on these: level 5 opens two liveness boxes and is below the 8 that the
    // locked task needs, and the 300 coins are the base of the balances after the claims.
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 5}, {"Coin", 300}, {"VipLvl", 2}});
    files.write("res/uitab/uiChat/uiChat.json", screens_test::layoutJson());
    // Stands in for the chat screen: it notes the entry in `made` and returns a probe, so a go-to
    // can be checked by the route it takes.
    MenuM->setController(menu_entry::Chat, [this](const Menu::ScreenArgs&) {
      made.push_back(menu_entry::Chat);
      return std::make_shared<screens_test::Probe>("chat", nullptr);
    });
  }
  ~TaskScreen() override {
    // Covers tests that end with the screen open. A test that closes it itself must clear `ui`, or
    // it would be destroyed a second time here.
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  // getTimes includes the zone difference, so it is taken off again to get the value used for
  // LstLiveT.
  int64_t serverNow() const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }
  // Gives kind 1 three tasks, kind 2 one, kind 3 three and kind 4 none. Only 10001 and 30001 are
  // claimable, which decides the tab markers. Of the liveness boxes, number 1 is already opened.
  void load() {
    const Json records = Json::array({
        screenTask(10001, 1, TASK_STATE_UNGETENC, ETT_InstanceStar, {{"Num", 3}}),
        screenTask(10002, 1, TASK_STATE_UNFINISH, ETT_Ostrel, {{"Num", 1}}),
        screenTask(10003, 1, TASK_STATE_LOCK, ETT_InsChapterStar, {{"Ext", 0}}),
        screenTask(20002, 1, TASK_STATE_UNFINISH, ETT_SkillUp, {{"Num", 2}}),
        screenTask(30001, 1, TASK_STATE_UNGETENC, ETT_Instance, {{"Num", 5}}),
        screenTask(30003, 1, TASK_STATE_UNFINISH, ETT_WorldChat, {{"Num", 0}}),
        screenTask(30013, 1, TASK_STATE_UNFINISH, ETT_GetCoinAnyWay, {{"Num", 2500}}),
    });
    TaskM->init({{"TaskNum", records.size()},
                 {"TaskInfo", records},
                 {"Liveness", 35},
                 {"LiveBoxLst", {1}},
                 {"LstLiveT", serverNow()}});
  }
  // The local pointer ends with this call and `screen` is weak, so the returned reference is good
  // only while the scene manager or `ui` keeps the controller. Do not use it after the screen is
  // destroyed.
  UITaskController& open() {
    auto c = std::make_shared<UITaskController>();
    screen = c;
    ui = ScenesM->addCCSUI(c, kTaskLayout, "uiTaskController");
    EXPECT_TRUE(ui);
    return *c;
  }
  // Needs an open screen: once the controller is gone, lock() gives null.
  UITaskController& S() { return *screen.lock(); }
  // Declared before `ui` because members are destroyed in reverse order: the handle is let go
  // while the Chinese build is still set. The literal texts expected below need that language.
  ScopedBuildConfig cn{cnBuild()};
  UIControlPtr ui;
  std::weak_ptr<UITaskController> screen;
  std::vector<std::string> made;
};

TEST_F(TaskScreen, ItsTabsStandInsideItsWindowBesideTheListInBothLanguages) {
  // Outside the window they would stand on the city behind it.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  // The screen is opened inside the callback so that each language builds its own widgets and
  // titles.
  orv::test::inEachLanguage([&] {
    auto& s = open();
    auto* root = s.uiWidget();
    ASSERT_TRUE(root && root->seekByName("Panel") && root->seekByName("Panel_Center") && root->seekByName("Panel_Top"));
    const engine::Rect window = orv::test::worldBox(*root->seekByName("Panel"));
    // The tabs must keep clear of the list, the title band and the liveness bar, and each tab's
    // title must fit inside its tab.
    for (const char* part : {"Panel_Center", "Panel_Top", "Panel_Live"}) {
      SCOPED_TRACE(part);
      const engine::Rect box = orv::test::worldBox(*root->seekByName(part));
      for (int k = 1; k <= 5; ++k) {
        ASSERT_NE(s.tabButton(k), nullptr);
        const engine::Rect tab = orv::test::worldBox(*s.tabButton(k));
        EXPECT_TRUE(orv::test::boxWithin(tab, window)) << k;
        EXPECT_FALSE(orv::test::boxesOverlap(tab, box)) << k;
        for (const auto& child : s.tabButton(k)->getChildren())
          if (auto* title = dynamic_cast<engine::ui::Text*>(child.get())) {
            EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*title), tab)) << title->getString();
          }
      }
    }
    ScenesM->destroyCCSUI(ui->getRealName());
    // Cleared so that neither the next round nor the fixture's destructor meets the destroyed
    // screen.
    ui = nullptr;
  });
}

TEST_F(TaskScreen, TheListTakesTheLiveBarsBandOnTheKindsWithoutIt) {
  auto& s = open();
  auto* root = s.uiWidget();
  ASSERT_TRUE(root && root->seekByName("Panel_Live") && root->seekByName("ListView_Task"));
  auto* live = root->seekByName("Panel_Live");
  auto* list = root->seekByName("ListView_Task");
  // Kind 3, which has the bar, stands between two without it, so the list must shrink and then
  // grow back.
  for (int kind : {1, 3, 2}) {
    SCOPED_TRACE(kind);
    s.selectKind(kind);
    // Both boxes are measured again after each switch, as the switch may move them.
    const engine::Rect band = orv::test::worldBox(*live), rows = orv::test::worldBox(*list);
    if (s.liveBarShown()) {
      // World y grows upwards, so the list's top edge may not pass the bar's bottom edge; half a
      // unit is left for rounding. Without the bar the same edge must come within 10 units of the
      // bar's top.
      EXPECT_LE(rows.maxY(), band.minY() + 0.5f);  // under the bar
    } else {
      EXPECT_GE(rows.maxY(), band.maxY() - 10);  // up to the title band, no empty band over the rows
    }
  }
}

// A locked task's line stands whole inside its row, where the list shows
// it, in either language; the English one is the longer.
TEST_F(TaskScreen, ALockedTasksLineStandsWholeInsideItsRow) {
  // Real glyph widths are needed here; a text's box under made-up metrics would not show whether
  // the line fits.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  load();
  orv::test::inEachLanguage([&] {
    auto& s = open();
    auto* list = s.uiWidget()->seekByName("ListView_Task");
    ASSERT_NE(list, nullptr);
    const engine::ui::Text* closed = nullptr;
    const engine::Node* row = nullptr;
    // A std::function, because the search calls itself by name. It notes the parent with the line,
    // since the parent is the row to measure against, and it walks the whole list, so a later
    // match would replace an earlier one.
    std::function<void(const engine::Node&)> find = [&](const engine::Node& n) {
      for (const auto& c : n.getChildren()) {
        if (c->getName() == "closed") {
          closed = dynamic_cast<const engine::ui::Text*>(c.get());
          row = &n;
        }
        find(*c);
      }
    };
    find(*list);
    ASSERT_TRUE(closed && row);
    const engine::Rect line = orv::test::worldBox(*closed);
    EXPECT_TRUE(orv::test::boxWithin(line, orv::test::worldBox(*row))) << closed->getString();
    // Being inside the row is not enough: 10003 is the third row, and a row may itself reach past
    // the edge of the list.
    EXPECT_TRUE(orv::test::boxWithin(line, orv::test::worldBox(*list))) << closed->getString();
    // Only the row's direct children are compared, and the line itself is skipped, as it would
    // overlap with itself.
    for (const auto& c : row->getChildren())
      if (auto* text = dynamic_cast<const engine::ui::Text*>(c.get()); text && text != closed) {
        EXPECT_FALSE(orv::test::boxesOverlap(line, orv::test::worldBox(*text))) << text->getString();
      }
    ScenesM->destroyCCSUI(ui->getRealName());
    ui = nullptr;
  });
}

TEST_F(TaskScreen, TabsShowTheirKindsWithMarkersAndRowsWithTheirButtons) {
  load();
  UITaskController& s = open();
  EXPECT_EQ(s.selectedKind(), 1);
  EXPECT_EQ(s.rowTasks(), (Refs{{10001, 1}, {10002, 1}, {10003, 1}}));  // a locked main-line task shows
  // A marker follows something to claim: kinds 1 and 3 each hold a claimable task, kind 2 only an
  // unfinished one and kind 4 nothing.
  EXPECT_TRUE(s.markerShown(1));
  EXPECT_FALSE(s.markerShown(2));
  EXPECT_TRUE(s.markerShown(3));
  EXPECT_FALSE(s.markerShown(4));
  EXPECT_FALSE(s.liveBarShown());

  auto claimable = *s.rowView(10001, 1);
  EXPECT_EQ(claimable.action, UITaskController::RowAction::Claim);
  EXPECT_EQ(claimable.button, "领取");
  // The record's count over the row's target: 3 of 3 here, and 1 of 2 for task 10002 below.
  EXPECT_EQ(claimable.progress, "3/3");
  ASSERT_EQ(claimable.rewards.size(), 2u);
  EXPECT_EQ(claimable.rewards[0].ID, ERK_Coin);
  // Param1 is the amount and Param2 the goods id, so the coin entry is checked by the first and
  // the item entry by the second.
  EXPECT_EQ(claimable.rewards[0].Param1, 2000);
  EXPECT_EQ(claimable.rewards[1].ID, ERK_Item);
  EXPECT_EQ(claimable.rewards[1].Param2, 20001);
  EXPECT_EQ(s.rowView(10002, 1)->action, UITaskController::RowAction::GoTo);
  EXPECT_EQ(s.rowView(10002, 1)->button, "前往");
  EXPECT_EQ(s.rowView(10002, 1)->progress, "1/2");
  EXPECT_EQ(s.rowView(10003, 1)->action, UITaskController::RowAction::Closed);
  // The text says that the task opens at team level 8; the player is at 5. A closed row shows this
  // reason.
  EXPECT_EQ(s.rowView(10003, 1)->closed, "战队等级8级开放");

  s.selectKind(3);
  EXPECT_TRUE(s.liveBarShown());
  EXPECT_EQ(s.rowTasks(), (Refs{{30001, 1}, {30003, 1}, {30013, 1}}));
  EXPECT_TRUE(s.rowView(30013, 1)->progress.empty());  // its bar is hidden
  // Only the claimable 30001 counts. 30013 has a count of 2500 but is still unfinished.
  EXPECT_EQ(TaskM->getDailyOkCount(), 1);
}

TEST_F(TaskScreen, ItOpensUnderItsTitleOnTheFirstTabMarkedChosenAndAnEmptyKindSaysSo) {
  load();
  UITaskController& s = open();
  ASSERT_NE(s.titleLabel(), nullptr);
  EXPECT_EQ(s.titleLabel()->getString(), "任 务");
  // The chosen tab shows pressed, takes no tap, and the arrow stands at it.
  for (int k = 1; k <= UITaskController::kKinds; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(s.tabButton(k)->isHighlighted(), k == 1);
    EXPECT_EQ(s.tabButton(k)->isTouchEnabled(), k != 1);
  }
  ASSERT_NE(s.tabArrow(), nullptr);
  EXPECT_EQ(s.tabArrow()->getPositionY(), s.tabButton(1)->getPositionY());
  ASSERT_NE(s.emptyLine(), nullptr);
  EXPECT_FALSE(s.emptyLine()->isVisible());
  // No growth task is held: its list says so; the next kind's rows hide the line.
  s.selectKind(4);
  // load() has no record of this kind, so the empty line is the only thing the list can show.
  EXPECT_TRUE(s.rowTasks().empty());
  EXPECT_TRUE(s.emptyLine()->isVisible());
  EXPECT_EQ(s.emptyLine()->getString(), UITaskController::kEmptyText);
  EXPECT_TRUE(s.tabButton(4)->isHighlighted());
  EXPECT_FALSE(s.tabButton(1)->isHighlighted());
  EXPECT_EQ(s.tabArrow()->getPositionY(), s.tabButton(4)->getPositionY());
  s.selectKind(3);
  EXPECT_FALSE(s.emptyLine()->isVisible());
}

TEST_F(TaskScreen, AClaimPaysRemovesTheRowAndFillsTheBarUntilABoxGlowsThenTheBoxClaims) {
  // Claims travel over the connection, so it must stand before a button is tapped; a failure here
  // ends the test.
  ASSERT_NO_FATAL_FAILURE(connect());
  load();
  UITaskController& s = open();
  s.selectKind(3);
  EXPECT_EQ(s.liveText(), "活跃度：35");
  ASSERT_EQ(s.boxes().size(), 2u);  // the boxes level 5 opens
  ASSERT_NE(s.box(1), nullptr);
  EXPECT_EQ(s.box(1)->boxState(), taskLiveBox::kOpened);
  // Box 2 must not glow at 35 but must at 55, so its threshold lies between the two.
  EXPECT_FALSE(s.box(2)->effectShown());

  // The answer is set up before the tap, so it is ready when the request arrives. Its values are
  // new totals and not gains: CurValue 2300 is 300 + 2000, and Liveness 55 replaces 35.
  peer.answer("msgid_P_GET_TASK_ENC_REQ", "msgid_P_GET_TASK_ENC_ACK",
              Json{{"ErrCode", 0}, {"TLineID", 30001}, {"TIdx", 1}, {"Liveness", 55},
                   {"EncIf", {{"EncInfo", Json::array({{{"ID", ERK_Coin}, {"CurValue", 2300}}})}}}}
                  .dump());
  s.tapRowButton(30001, 1);
  // The row goes away only once the answer has been handled, so the checks after this wait can
  // read the model and the screen directly.
  ASSERT_TRUE(until([&] { return s.rowTasks().size() == 2; }));
  // Comparing the whole list also proves that one tap sent exactly one request.
  EXPECT_EQ(bodies("msgid_P_GET_TASK_ENC_REQ"), (std::vector<Json>{{{"TLineID", 30001}, {"TIdx", 1}}}));
  EXPECT_EQ(Player->getCoin(), 2300);
  EXPECT_EQ(s.rowTasks(), (Refs{{30003, 1}, {30013, 1}}));
  EXPECT_EQ(s.liveText(), "活跃度：55");
  EXPECT_FLOAT_EQ(s.livePercent(), 55.0f);
  EXPECT_TRUE(s.box(2)->effectShown());
  // No claimable task is left in this kind, so the box alone keeps the marker up. It goes out at
  // the end, when the box is claimed too.
  EXPECT_TRUE(s.markerShown(3));  // the box

  // The reply lists all the opened boxes, the earlier 1 included, and the coin total rises from
  // 2300 to 10300.
  peer.answer("msgid_P_GET_LIVEBOX_REQ", "msgid_P_GET_LIVEBOX_ACK",
              Json{{"ErrCode", 0}, {"LiveBoxLst", {1, 2}},
                   {"EncIf", {{"EncInfo", Json::array({{{"ID", ERK_Coin}, {"CurValue", 10300}}})}}}}
                  .dump());
  s.box(2)->tap();
  ASSERT_TRUE(until([&] { return s.box(2)->boxState() == taskLiveBox::kOpened; }));
  EXPECT_EQ(bodies("msgid_P_GET_LIVEBOX_REQ"), (std::vector<Json>{{{"LiveBoxID", 2}}}));
  EXPECT_FALSE(s.box(2)->effectShown());
  EXPECT_EQ(Player->getCoin(), 10300);
  EXPECT_FALSE(s.markerShown(3));
}

TEST_F(TaskScreen, AGotoButtonReachesItsRouterEntry) {
  load();
  UITaskController& s = open();
  s.selectKind(3);
  s.tapRowButton(30003, 1);
  // The world chat task is unfinished, so its button is a go-to. One entry in the log means that
  // it was routed once.
  EXPECT_EQ(made, (std::vector<std::string>{menu_entry::Chat}));
}

TEST_F(TaskScreen, ThePopupShowsTheProgressLineOnlyBelowTheTarget) {
  load();
  UITaskController& s = open();
  struct Case {
    int kind, line;
    bool progressLine;
    int btnType;
  };
  // 20002 is unfinished with a visible bar, so it has a line. 30001 is already claimable and 30013
  // hides its bar, so neither has one.
  for (const Case& c : {Case{2, 20002, true, encBase::kGoTo}, Case{3, 30001, false, encBase::kClaim},
                        Case{3, 30013, false, encBase::kBack}}) {
    SCOPED_TRACE(c.line);
    s.selectKind(c.kind);
    s.tapRow(c.line, 1);
    ASSERT_NE(s.popup(), nullptr);
    std::vector<std::string> texts;
    textsUnder(*s.popup(), texts);
    // The word searched for is Chinese for progress. Looking through all the texts finds the line
    // wherever the pop-up places it.
    const bool hasProgress =
        std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.find("进度") != std::string::npos; });
    EXPECT_EQ(hasProgress, c.progressLine);
    // Takes this pop-up off the screen before the next case opens its own.
    s.popup()->removeFromParent();
  }
}

TEST_F(TaskScreen, ClosingTheScreenStopsTheTaskScreensTimers) {
  load();
  open();
  int ticks = 0;
  everyDayTime::addTimeEvent([&] { ++ticks; }, 1.0);
  // The count is the test's own timer alone: opening the screen has registered none here.
  EXPECT_EQ(everyDayTime::timeEventCount(), 1u);
  std::vector<std::string> seen;
  ObjNotificationM->addEventListener(TASK_EXIT, [&] { seen.push_back("exit"); }, "task_screen_test");
  S().closeScreen();
  EXPECT_EQ(everyDayTime::timeEventCount(), 0u);
  // Exactly one entry: closing posts the exit event once, and that event is what empties the
  // registry.
  EXPECT_EQ(seen, (std::vector<std::string>{"exit"}));
  // The screen is already closed, so the handle is dropped to keep the fixture's destructor from
  // destroying it again.
  ui.reset();
}

}  // namespace
}  // namespace orv::app::models_test
