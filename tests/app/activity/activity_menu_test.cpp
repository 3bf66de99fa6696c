// The activity list on the real screen layout over a table the manager took
// from a loopback server, on the virtual server clock: which activities each
// tab lists and in which order, what a row shows, rows leaving as their
// activities end, the selection, the blinking scroll hints and scrolling a
// row into view.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/ActivityEvents.h"
#include "app/models/LoopbackGameSession.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/activity/ActivityContentMain.h"
#include "app/uitab/activity/UIActivityController.h"
#include "app/uitab/activity/menu/ActivityMenuItem.h"
#include "app/uitab/activity/menu/ActivityMenuMain.h"
#include "app/uitab/common/EncImg.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app::activity_menu_test {
namespace {

using Json = nlohmann::json;
using activityUi::ActivityMenuItem;
using activityUi::ActivityMenuMain;
using activityUi::UIActivityController;
using ::orv::test::LoopbackGameSession;

constexpr int64_t kHour = 3600, kDay = 86400;
constexpr int kTimed = luaDefine::KIND_OPENSERVER, kForever = luaDefine::KIND_FOREVER;

// Tests fill this in field order and leave the tail at its defaults, so {5} is a timed activity of
// type 5 that began an hour ago and ends in a day, while {19, 3 * kHour, kDay} begins in three
// hours. To reach a late field, the earlier ones must be spelt out.
struct Row {
  int64_t type;
  int64_t startIn = -kHour, endIn = kDay;  // seconds from now
  int kind = kTimed;
  // Two rows of one type need different values here, because claimAll marks rows as claimed by
  // this number, counting from 1.
  int64_t idx = 1;
  bool reward = true;  // false: neither an icon entry nor a reward
  double need = 0;     // the row's target (a VIP level for type 3)
};

// Tests call table() first and open() after it, since the list is built from what the manager
// holds at that moment. Calling table() again with the screen open stands for a refetch.
class ActivityMenu : public activity_test::ActivityPanelFixture {
 public:
  ActivityMenu() { Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}}); }
  // Closes the screen while the session and the base fixture still exist, also when a failed
  // assertion left the test early with the screen open.
  ~ActivityMenu() override { close(); }

  // ShowOrder follows the position in the list, starting at 1, so the order in the braces is the
  // order the server asks for. Rows of one type share an ActID, for example 102 for both rows of
  // type 2.
  static Json serverRows(const std::vector<Row>& rows) {
    Json out = Json::array();
    int64_t order = 0;
    for (const Row& r : rows) {
      Json j = {{"ActID", 100 + r.type},
                {"Idx", r.idx},
                {"ShowOrder", ++order},
                {"ActKind", r.kind},
                {"ActDays", 7},
                {"ActType", r.type},
                {"DailyFlag", 0},
                {"StartTime", stamp(r.startIn)},
                {"EndTime", stamp(r.endIn)},
                {"ActTitle", "Activity " + std::to_string(r.type)},
                {"Target_P1", r.need}};
      if (r.reward) j["EncIf"] = {{"EncInfo", Json::array({{{"ID", 2}, {"Param1", 50}, {"Param2", 2}}})}};
      out.push_back(std::move(j));
    }
    return out;
  }
  void table(const std::vector<Row>& rows) {
    // What the panels asked before is no answer to wait for.
    session.pump();
    // Requests still on their way are pumped in and dropped first. Otherwise the wait below could
    // be met by an older fetch of the same name, and the reply would not belong to this one.
    session.peer.clearFrames();
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    session.request(MsgID::msgid_P_GET_ACT_PROP_REQ);
    // The version goes up with each call and is not reset between the cases of a loop, so each
    // table carries a higher number than the one before it in the same test.
    session.reply(MsgID::msgid_P_GET_ACT_PROP_ACK,
                  {{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", serverRows(rows)}});
    ASSERT_GT(ActivityM->getActTotalNum(), 0);
  }
  // Every row of `type` claimed.
  static void claimAll(int64_t type, int rows) {
    // claimAll(2, 2) sends the indices 1 and 2, which covers type 2 only if the table gave its
    // rows exactly those indices.
    Json claimed = Json::array();
    for (int i = 1; i <= rows; ++i) claimed.push_back({{"Idx", i}});
    ActivityM->updateOneActTypeData({{"ActType", type}, {"IdxLst", claimed}});
    ActivityM->doUpdateHasMarker();
  }
  UIActivityController& open(std::optional<int64_t> initType = std::nullopt, const std::string& tab = "normal") {
    screenCtl = std::make_shared<UIActivityController>(initType, tab);
    ui = ScenesM->addCCSUI(screenCtl, UIActivityController::kLayout, UIActivityController::kName);
    // This check cannot be a fatal one, because gtest's ASSERT macros return without a value and
    // so do not compile in a function that returns a reference.
    EXPECT_TRUE(ui);
    return *screenCtl;
  }
  void close() {
    // May be called twice, as a test's own close() is followed by the one in the destructor. A
    // screen that is no longer registered is not destroyed again; both pointers are dropped either
    // way.
    if (ui && ScenesM->screenOf(ui->getRealName())) ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    screenCtl.reset();
  }
  // Frames for `secs` on the virtual clock.
  void pass(double secs) { runFor(secs); }
  // The server clock moved on by `secs` at once, and one frame to see it.
  void clockJump(int64_t secs) {
    // The zone offset is taken off getTimes() before the value goes back in as server time, so
    // that only `secs` is added to the clock.
    TimeEventM->syncSevTime(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + secs);
    runFor(0.1);
  }
  // Valid only between open() and close(), as it goes through screenCtl without a check.
  ActivityMenuMain& menu() const { return *screenCtl->menu(); }
  std::vector<int64_t> listed() const { return menu().listedTypes(); }
  // Gives 0 when no row is selected, as panelType() does when no panel is shown, so one expected
  // number can be compared with both.
  int64_t selectedType() const {
    ActivityMenuItem* r = menu().selected();
    return r ? r->getActivityType() : 0;
  }
  int64_t panelType() const {
    auto* p = screenCtl->contentMain()->getCurContent();
    return p ? p->activityType() : 0;
  }
  // Only the first row stands tall.
  void expectFirstRowTall() const {
    // An empty list passes. After a removal this also proves that the row which moved up to first
    // place has grown to the tall size.
    const auto& rows = menu().items();
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(rows[i]->getContentSize().height, i == 0 ? ActivityMenuItem::kFirstHeight : ActivityMenuItem::kHeight)
          << "row " << i + 1;
  }

  LoopbackGameSession session;
  int version = 0;
  std::shared_ptr<UIActivityController> screenCtl;
  UIControlPtr ui;
};

TEST_F(ActivityMenu, EachTabListsItsOwnTypesAndNoneListsTheFourShownElsewhere) {
  // Each of the three tabs lists exactly one of these eight types. The exact comparison below
  // therefore also proves that the other five, type 50 among them, are missing from each tab.
  table({{27}, {5}, {4}, {24}, {46}, {54}, {61}, {50}});
  struct Case {
    const char* tab;
    std::vector<int64_t> types;
  };
  for (const Case& c : {Case{"normal", {5}}, Case{"reward", {27}}, Case{"recharge", {4}}}) {
    SCOPED_TRACE(c.tab);
    open(std::nullopt, c.tab);
    EXPECT_EQ(listed(), c.types);
    close();
  }
  for (int64_t type : {24, 46, 54, 61})
    for (const char* tab : {"normal", "reward", "recharge"})
      EXPECT_FALSE(ActivityMenuMain::listsOnTab(type, tab)) << type;
  EXPECT_FALSE(ActivityMenuMain::listsOnTab(5, "elsewhere"));
  EXPECT_FALSE(ActivityMenuMain::listsOnTab(50, "normal"));
}

TEST_F(ActivityMenu, RowsKeepTheDisplayOrderAndShowTheirStateKindAndBadges) {
  // The state texts expected below are written in English, so the language has to be fixed before
  // the rows are built.
  useLanguage("en");
  // The one starting later stands last in the display order.
  table({{3}, {19, 3 * kHour, kDay}, {20, -2 * kDay, kDay, kForever}, {8, -kHour, kDay, 0}});
  open();
  // Type 19 is second in the table but starts in three hours, so it goes behind 20 and 8, which
  // are already running. The running ones keep their table order.
  ASSERT_EQ(listed(), (std::vector<int64_t>{3, 20, 8, 19}));
  const auto& rows = menu().items();
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->getIdx(), static_cast<int>(i) + 1);
  expectFirstRowTall();
  EXPECT_EQ(selectedType(), 3);
  EXPECT_EQ(rows[0]->background()->getTexture().name, ActivityMenuItem::kBgSelected);
  EXPECT_FALSE(rows[0]->background()->isTouchEnabled());
  EXPECT_TRUE(rows[1]->background()->isTouchEnabled());
  EXPECT_FALSE(rows[1]->isTouchEnabled());  // only the background takes touches

  struct Expect {
    const char* text;
    engine::Color4B colour;
    bool overlay, started, isNew;
  };
  // One entry for each listed row, in the listed order 3, 20, 8, 19 and not in the table's. The
  // last flag is the badge for new activities: set for a start an hour ago, clear for one two days
  // ago and for one still to come.
  const Expect expects[] = {
      {"In progress", {0, 255, 42, 255}, false, true, true},  // running, started an hour ago
      {"Permanent", {0, 255, 255, 255}, false, true, false},  // started two days ago
      {"In progress", {0, 255, 42, 255}, false, true, true},  // kind 0, the server's ordinary kind
      {"Starting soon", {255, 48, 48, 255}, true, false, false},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]->getActivityType());
    EXPECT_EQ(rows[i]->stateText(), expects[i].text);
    EXPECT_EQ(rows[i]->stateColor(), expects[i].colour);
    EXPECT_EQ(rows[i]->overlayShown(), expects[i].overlay);
    EXPECT_EQ(rows[i]->newShown(), expects[i].isNew);
    EXPECT_EQ(rows[i]->notStartedAtBuild(), !expects[i].started);
    EXPECT_EQ(rows[i]->titleColor(),
              (expects[i].started ? engine::Color4B{255, 222, 40, 255} : engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(rows[i]->titleText(), "Activity " + std::to_string(rows[i]->getActivityType()));
    // The first row is selected and shows the selected image, checked above, so only the others
    // can show whether they have started by their background.
    if (i > 0) {
      EXPECT_EQ(rows[i]->background()->getTexture().name,
                expects[i].started ? ActivityMenuItem::kBgNormal : ActivityMenuItem::kBgNotStarted);
    }
  }
}

TEST_F(ActivityMenu, AStartThreeHoursAheadTurnsRunningWhileTheTitleStaysWhite) {
  // Type 5 is already running and takes the first place and the selection, so row 19 keeps an
  // unselected background that can be checked at the end.
  table({{5}, {19, 3 * kHour, 2 * kDay}});
  open();
  ActivityMenuItem* soon = menu().getItemByActType(19);
  ASSERT_NE(soon, nullptr);
  // Compared through getLangTxt, so the test holds in whichever language is set.
  EXPECT_EQ(soon->stateText(), getLangTxt("即将开始"));
  EXPECT_TRUE(soon->overlayShown());
  // One second before the start nothing changes; at the start it runs.
  clockJump(3 * kHour - 1);
  EXPECT_EQ(soon->stateText(), getLangTxt("即将开始"));
  clockJump(1);
  EXPECT_EQ(soon->stateText(), getLangTxt("进行中"));
  EXPECT_FALSE(soon->overlayShown());
  EXPECT_TRUE(soon->newShown());
  // State text, overlay and badge follow the clock, but title colour and background stay as they
  // were when the row was built before the start.
  EXPECT_EQ(soon->titleColor(), (engine::Color4B{255, 255, 255, 255}));
  EXPECT_EQ(soon->background()->getTexture().name, ActivityMenuItem::kBgNotStarted);
}

// What happens to the list while the screen is open.
TEST_F(ActivityMenu, RowsLeaveOnlyWhenTheirActivityEnds) {
  struct Case {
    const char* name;
    std::vector<Row> rows;
    std::optional<int64_t> initType;
    bool claimedBefore;  // type 2's two rows claimed before the opening
    std::function<void(ActivityMenu&)> meanwhile;
    std::vector<int64_t> listed;
    int64_t selected;
  };
  // The inner lambda copies `secs`, as it is called long after wait() has returned. A wait of 5.2
  // seconds passes an end at 5 but not one at 6, which separates the ending cases from the one
  // that lasts a second more.
  const auto wait = [](double secs) { return [secs](ActivityMenu& t) { t.pass(secs); }; };
  const Case cases[] = {
      {"fully claimed while open",
       {{2, -kHour, kDay, kTimed, 1}, {2, -kHour, kDay, kTimed, 2}, {5}},
       std::nullopt,
       false,
       [](ActivityMenu& t) {
         // Claiming with the list open must not take the row away, in contrast to the next case,
         // where the same claims made before the opening keep type 2 off the list. The 1.1 seconds
         // leave time for a wrong removal to show.
         claimAll(2, 2);
         t.pass(1.1);
       },
       {2, 5},
       2},
      {"fully claimed at opening",
       {{2, -kHour, kDay, kTimed, 1}, {2, -kHour, kDay, kTimed, 2}, {5}},
       std::nullopt,
       true,
       [](ActivityMenu&) {},
       {5},
       5},
      {"the selected one ends", {{3, -kHour, 5}, {19}, {5}}, 3, false, wait(5.2), {19, 5}, 19},
      {"the selected one lasts a second more", {{3, -kHour, 6}, {19}, {5}}, 3, false, wait(5.2), {3, 19, 5}, 3},
      {"an unselected one ends", {{3, -kHour, 5}, {19}, {5}}, 5, false, wait(5.2), {19, 5}, 5},
      {"two end in one second", {{3, -kHour, 5}, {19, -kHour, 5}, {5}}, 3, false, wait(5.2), {5}, 5},
      {"the last one ends", {{3, -kHour, 5}}, std::nullopt, false, wait(5.2), {}, 0},
      {"a permanent one outlives its end",
       {{20, -kHour, 5, kForever}, {5, -kHour, 5}},
       20,
       false,
       [](ActivityMenu& t) { t.clockJump(2 * kDay); },
       {20},
       20},
      {"one the refetch dropped",
       {{3}, {19}},
       19,
       false,
       [](ActivityMenu& t) {
         // The new table no longer has the selected type 19, so its row must go and both selection
         // and panel must move to type 3.
         t.table({{3}});
         t.pass(1.1);
       },
       {3},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table(c.rows);
    // Has to come after table(), which delivers the rows being claimed, and before open(), which
    // decides what is listed.
    if (c.claimedBefore) claimAll(2, 2);
    open(c.initType);
    c.meanwhile(*this);
    EXPECT_EQ(listed(), c.listed);
    EXPECT_EQ(selectedType(), c.selected);
    EXPECT_EQ(panelType(), c.selected);
    expectFirstRowTall();
    close();
  }
}

TEST_F(ActivityMenu, TheWalkReportsEachStep) {
  table({{3, -kHour, 5}, {19, -kHour, 5}, {5}});
  open(19);
  ActivityMenuMain& m = menu();
  // The time is handed in and the clock itself stands still. Ten seconds ahead lies past the ends
  // of types 3 and 19 at 5 seconds, but well before the end of type 5 in a day.
  const int64_t later = TimeEventM->getTimes() + 10;
  // Positions count from 1, so with three rows both 0 and 4 are outside.
  EXPECT_EQ(m.checkRemoveItem(0, later), ActivityMenuMain::kNoRow);
  EXPECT_EQ(m.checkRemoveItem(4, later), ActivityMenuMain::kNoRow);
  // The walk goes from the last row to the first, so a removal does not shift the positions still
  // to be asked: with row 2 gone, position 1 is still type 3.
  EXPECT_EQ(m.checkRemoveItem(3, later), ActivityMenuMain::kKept);
  EXPECT_EQ(m.checkRemoveItem(2, later), ActivityMenuMain::kRemovedSelected);
  EXPECT_EQ(m.checkRemoveItem(1, later), ActivityMenuMain::kRemoved);
  EXPECT_EQ(listed(), (std::vector<int64_t>{5}));
}

TEST_F(ActivityMenu, ADataObjectWithoutRowsIsListedUntitledAndNeverLeaves) {
  table({{3}, {19}});
  // Empties the object but leaves it with the manager, so the row has no title, kind, reward or
  // end time to read.
  ActivityM->getDataObjByActivityType(19)->setData({});
  open(3);
  ActivityMenuItem* bare = menu().getItemByActType(19);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->titleText(), "");
  EXPECT_EQ(bare->stateText(), "");  // no kind to show
  EXPECT_TRUE(bare->iconIsEmptyFrame());
  clockJump(30 * kDay);
  // Looked up afresh instead of using `bare`, which would dangle if the row had been removed.
  EXPECT_NE(menu().getItemByActType(19), nullptr);
}

TEST_F(ActivityMenu, ARowWithoutAnyRewardShowsAnEmptyFrameOfTheIconArea) {
  table({{3}, {19, -kHour, kDay, kTimed, 1, false}});
  open();
  ActivityMenuItem* withReward = menu().getItemByActType(3);
  ActivityMenuItem* without = menu().getItemByActType(19);
  ASSERT_TRUE(withReward && without);
  EXPECT_FALSE(withReward->iconIsEmptyFrame());
  EXPECT_NE(dynamic_cast<EncImg*>(withReward->icon()), nullptr);
  ASSERT_TRUE(without->iconIsEmptyFrame());
  for (ActivityMenuItem* r : {withReward, without}) {
    const engine::Rect box = r->icon()->getBoundingBox();
    EXPECT_NEAR(box.size.height, ActivityMenuItem::kIconArea, 0.01) << r->getActivityType();
  }
  auto* frame = dynamic_cast<engine::ui::ImageView*>(without->icon());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getTexture().name, ActivityMenuItem::kEmptyIconFrame);
}

TEST_F(ActivityMenu, ASecondClickOnTheSelectedRowDoesNothing) {
  table({{3}, {19}, {5}});
  open(19);
  runFor(0.2);
  auto* panel = screenCtl->contentMain()->getCurContent();
  ASSERT_NE(panel, nullptr);
  ActivityMenuItem* row = menu().getItemByActType(19);
  // The handler is called directly first and then reached by a real tap, since the selected row is
  // guarded in both ways. An unchanged panel pointer shows that the panel was not replaced.
  menu().onItemClick(*row);
  EXPECT_EQ(screenCtl->contentMain()->getCurContent(), panel);
  const engine::Size s = row->getContentSize();
  const engine::Vec2 at = row->convertToWorldSpace({s.width / 2, s.height / 2});
  tap(at.x, at.y);
  EXPECT_EQ(screenCtl->contentMain()->getCurContent(), panel);
  EXPECT_EQ(selectedType(), 19);
  // Another row's background does take the click.
  ActivityMenuItem* other = menu().getItemByActType(5);
  const engine::Vec2 to = other->convertToWorldSpace({s.width / 2, ActivityMenuItem::kHeight / 2});
  tap(to.x, to.y);
  EXPECT_EQ(selectedType(), 5);
  EXPECT_EQ(panelType(), 5);
  EXPECT_FALSE(row->getIsSelected());
  EXPECT_TRUE(row->background()->isTouchEnabled());
}

TEST_F(ActivityMenu, RedDotsAreRightFromTheOpeningEvenWhenAnotherScreenHoldsTheMarkerKey) {
  // VIP 0 reaches type 3's row; no spend reaches type 5's 100.
  table({{3}, {5, -kHour, kDay, kTimed, 1, true, 100}});
  // The free pass has to come first, because the loop does not remove the listener added in the
  // held pass. That the key can then be taken also shows that the first screen gave it back on
  // closing.
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "key held" : "key free");
    if (held) {
      ASSERT_TRUE(ObjNotificationM->addEventListener(
          ACTIVITY_MARKER_UPDATE, [](EventData*) {}, ListenerKey(UIActivityController::kMarkerKey)));
    }
    open(std::nullopt);
    EXPECT_TRUE(menu().getItemByActType(3)->markerShown());
    EXPECT_FALSE(menu().getItemByActType(5)->markerShown());
    close();
  }
}

class ActivityMenuHints : public ActivityMenu {
 protected:
  void openLong() {
    table({{3}, {19}, {5}, {20}, {1}, {6}, {8}, {9}});
    open();
    // The list belongs to the screen, so this pointer is good only until close(); each openLong()
    // sets it anew.
    list = menu().listView();
    ASSERT_GT(list->getInnerContainerSize().height, list->getContentSize().height);
  }
  engine::ui::ListView* list = nullptr;
};

TEST_F(ActivityMenuHints, NoHintShowsBeforeHalfASecond) {
  openLong();
  runFor(0.4);
  EXPECT_FALSE(menu().hintsArmed());
  EXPECT_FALSE(menu().upHintShown());
  EXPECT_FALSE(menu().downHintShown());
  // Halfway down there are rows hidden on both sides, so both hints would show here if they were
  // armed. They appear only once the next 0.2 seconds carry the total past the half second.
  list->jumpToPercentVertical(50);
  frame();
  EXPECT_FALSE(menu().upHintShown());
  runFor(0.2);
  EXPECT_TRUE(menu().hintsArmed());
  // Armed where the list stands.
  EXPECT_TRUE(menu().upHintShown());
  EXPECT_TRUE(menu().downHintShown());
}

TEST_F(ActivityMenuHints, ShortTopAndBottom) {
  // A single row fits the view, so no hint may show even after the arming.
  table({{3}});
  open();
  runFor(0.6);
  EXPECT_FALSE(menu().upHintShown());
  EXPECT_FALSE(menu().downHintShown());
  close();
  openLong();
  runFor(0.6);
  EXPECT_FALSE(menu().upHintShown());
  EXPECT_TRUE(menu().downHintShown());
  list->jumpToBottom();
  frame();
  EXPECT_NEAR(menu().scrollPercent(), 100, 0.01);
  EXPECT_TRUE(menu().upHintShown());
  EXPECT_FALSE(menu().downHintShown());
  list->jumpToTop();
  frame();
  EXPECT_NEAR(menu().scrollPercent(), 0, 0.01);
  EXPECT_FALSE(menu().upHintShown());
  EXPECT_TRUE(menu().downHintShown());
}

TEST_F(ActivityMenuHints, AHintBlinksForEverAndShowingItAgainKeepsItsCycle) {
  openLong();
  runFor(0.6);
  engine::Node* down = engine::ui::seekWidgetByName(screenCtl->uiWidget(), ActivityMenuMain::kDownName);
  ASSERT_NE(down, nullptr);
  // The argument picks the hint: false is the lower one, as the check after hiddenAction confirms.
  ASSERT_TRUE(menu().hintBlinking(false));
  const engine::ActionHandle blink = down->getActionByTag(ActivityMenuMain::kBlinkTag);
  // The hint was armed at about 0.5 seconds, so this lands about 1.0 into the blink, near full
  // opacity. One second later it is almost dark and after another it is bright again, a cycle of
  // about two seconds.
  runFor(0.9);
  const uint8_t nearTop = down->getOpacity();
  EXPECT_GT(nearTop, 200);
  // Shown again mid-fade: the same run goes on.
  menu().showAction(down);
  EXPECT_EQ(down->getActionByTag(ActivityMenuMain::kBlinkTag), blink);
  runFor(1.0);
  EXPECT_LT(down->getOpacity(), 60);
  runFor(1.0);
  EXPECT_GT(down->getOpacity(), 200);  // the next cycle
  menu().hiddenAction(down);
  EXPECT_FALSE(down->isVisible());
  EXPECT_EQ(down->getOpacity(), 0);
  EXPECT_FALSE(menu().hintBlinking(false));
}

TEST_F(ActivityMenuHints, LeavingBeforeTheHintsAreArmedCancelsTheArming) {
  openLong();
  runFor(0.2);
  // Leaves the menu while the controller stays alive, so the flag can still be read after the half
  // second has passed.
  menu().onExit();
  runFor(1.0);
  EXPECT_FALSE(screenCtl->menu()->hintsArmed());
  // The screen going away before the arming leaves nothing behind either.
  close();
  openLong();
  close();
  // Nothing is compared here: the frames run past the moment of arming and must get through
  // without a leftover callback reaching the destroyed menu.
  runFor(1.0);
}

TEST_F(ActivityMenuHints, ARowOutOfViewIsScrolledJustIntoIt) {
  openLong();
  runFor(0.6);
  const float view = list->getContentSize().height;
  const float range = list->getInnerContainerSize().height - view;
  auto edges = [&](const ActivityMenuItem& r) {
    const engine::Rect box = r.getBoundingBox();
    // Gives the row's edges measured from the bottom of the view, where 0 is the lower edge and
    // `view` the upper. With a view of 400 and an inner height of 1000, the inner container stands
    // at -600 when scrolled to the top, so a row at origin 0 has its bottom at -600.
    const float bottom = list->getInnerContainerPosition().y + box.origin.y;
    return std::pair<float, float>{bottom, bottom + box.size.height};
  };
  const ActivityMenuItem& last = *menu().items().back();
  const ActivityMenuItem& first = *menu().items().front();
  // Below the view: up by its overshoot.
  const float under = -edges(last).first;
  ASSERT_GT(under, 0);
  menu().checkSelItemCanSee(last);
  // The list started at 0 percent, so the new percentage is the whole distance moved. In the
  // example above, an overshoot of 600 over a range of 600 gives 100.
  EXPECT_NEAR(menu().scrollPercent(), 100 * under / range, 0.01);
  EXPECT_NEAR(edges(last).first, 0, 0.01);
  // Wholly in view: nothing moves.
  const float before = menu().scrollPercent();
  menu().checkSelItemCanSee(last);
  EXPECT_NEAR(menu().scrollPercent(), before, 0.01);
  // Above the view: down by its overshoot.
  const float over = edges(first).second - view;
  ASSERT_GT(over, 0);
  menu().checkSelItemCanSee(first);
  // Scrolling back up lowers the percentage, so the overshoot is taken off the earlier value. The
  // row stops with its top on the view's upper edge, no further than needed.
  EXPECT_NEAR(menu().scrollPercent(), before - 100 * over / range, 0.01);
  EXPECT_NEAR(edges(first).second, view, 0.01);
}

}  // namespace
}  // namespace orv::app::activity_menu_test
