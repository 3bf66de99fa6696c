// The activity screen built through its real layout over a table the
// manager took from a loopback server: which activities each tab lists, the
// first selection, the list and the panel following the clock and the red
// dots, the warnings the panels raise, and the closing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/devworld/ShotKeeper.h"
#include "app/host/DevOpen.h"
#include "app/models/LoopbackGameSession.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityM.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/activity/ActivityContentMain.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/UIActivityController.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/discountSale/ContentDscntSaleVipDB.h"
#include "app/uitab/activity/menu/ActivityMenuItem.h"
#include "app/uitab/activity/menu/ActivityMenuMain.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"
#include "app/uitab/maincity/UIResMenuController.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::activity_screen_test {
namespace {

using Json = nlohmann::json;
using activityUi::ActivityContentBase;
using activityUi::ActivityMenuItem;
using activityUi::ActivityWarning;
using activityUi::UIActivityController;
using ::orv::test::LoopbackGameSession;

// Both are in seconds, the unit row takes: row(3, 1, -kHour, kDay) began 3600 s ago and ends 86400
// s from now.
constexpr int64_t kHour = 3600, kDay = 86400;

// What the test panels saw, in order: "set 19", "marker 19", "exit 19 view
// on" (whether the activity view was still set when it left)...
std::vector<std::string>& panelLog() {
  // One list serves all the recording panels and outlives each test, so the fixture's constructor
  // empties it and tests clear it again just before the step whose entries they compare.
  static std::vector<std::string> log;
  return log;
}

// A panel that records its calls.
class RecordingPanel : public ActivityContentBase {
 public:
  using ActivityContentBase::ActivityContentBase;
  // The base takes the object first and the type is read for the log after that, so the entry is
  // written once the panel holds its new data.
  void setData(ActivityObjBase* obj) override {
    ActivityContentBase::setData(obj);
    panelLog().push_back("set " + std::to_string(activityType()));
  }
  // A payload that is not an object, or has no needMarker, counts as off. The is_object test must
  // come first, because value() throws on other kinds of JSON.
  void doUpdateMarker(const Json& payload) override {
    const bool on = payload.is_object() && payload.value("needMarker", false);
    panelLog().push_back("marker " + std::to_string(activityType()) + (on ? " on" : " off"));
  }
  // The view is looked up before the base's own exit work runs, so the entry tells what the
  // manager held at the moment the panel was told to leave.
  void onExit() override {
    const bool view = ActivityM && ActivityM->getActivityViewUic();
    panelLog().push_back("exit " + std::to_string(activityType()) + (view ? " view on" : " view off"));
    ActivityContentBase::onExit();
  }
};

// Shared ground for the screen tests. A test gives the manager a table with table(), then calls
// open(), which fills ui and screenCtl; the reading helpers go through screenCtl and so need an
// opened screen. A test that opens a second screen calls close() in between.
class ActivityScreen : public activity_test::ActivityPanelFixture {
 protected:
  // The player record must exist before a screen opens, since the resource and chat bars come only
  // with one. Level 20 is the common starting point; a test that needs another calls init again.
  explicit ActivityScreen(engine::HeadlessOptions options = {}) : ActivityPanelFixture(options) {
    panelLog().clear();
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}});
    // The panel classes of the list's own activity kinds, put over the
    // real ones: the screen registers its panels only into an empty table.
    activityUi::registerActivityPanels(ActivityM->classes());
    // This has to follow the full registration above, so that under these names the recorder is
    // the factory that remains.
    for (const char* name : {"ContentSign", "ContentSpend", "ContentReward", "ContentRcGold", "ContentSpeInsMoonNight"})
      activityUi::registerActivityPanel(ActivityM->classes(), name, activityUi::panelFactoryOf<RecordingPanel>());
  }
  // Closes a screen the test left open. After close() ui is empty, and a screen that went by
  // another road is no longer known to ScenesM, so neither is destroyed twice.
  ~ActivityScreen() override {
    if (ui && ScenesM->screenOf(ui->getRealName())) ScenesM->destroyCCSUI(ui->getRealName());
  }

  // A server row of `type` from `startIn` to `endIn` seconds from now; `need`
  // is the row's target (a VIP level for type 3).
  static Json row(int64_t type, int64_t idx, int64_t startIn, int64_t endIn, int64_t showOrder = 1, int kind = 0,
                  double need = 0) {
    // Rows of one type share an ActID (type 19 gives 119) and are told apart by Idx. Times are
    // turned into stamps when the row is built, so build rows just before use: a clock run in
    // between shortens what is left.
    return {{"ActID", 100 + type},
            {"Idx", idx},
            {"ShowOrder", showOrder},
            {"ActKind", kind},
            {"ActDays", 7},
            {"ActType", type},
            {"DailyFlag", 0},
            {"StartTime", stamp(startIn)},
            {"EndTime", stamp(endIn)},
            {"Target_P1", need},
            {"ActTitle", "Activity " + std::to_string(type)},
            {"EncIf", {{"EncInfo", Json::array({{{"ID", 2}, {"Param1", 50}, {"Param2", 2}}})}}}};
  }
  // Rows of each type running from an hour ago for a day, in this order.
  static Json running(std::initializer_list<int64_t> types) {
    Json rows = Json::array();
    // Raised before use, so running({3, 19, 5}) gives the show orders 1, 2 and 3 and the lists
    // come out in the order written.
    int64_t order = 0;
    for (int64_t t : types) rows.push_back(row(t, 1, -kHour, kDay, ++order));
    return rows;
  }
  // Plays one whole fetch: the manager asks, the loopback answers, the manager rebuilds. It also
  // works with a screen open, which is how a late reply is tested. It returns void because the
  // ASSERT macros need that; a failure ends this helper but not the calling test.
  void table(Json rows) {
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    session.request(MsgID::msgid_P_GET_ACT_PROP_REQ);
    // The version goes up before each reply (1, then 2), so a second table in the same test
    // arrives as a newer one than the first.
    session.reply(MsgID::msgid_P_GET_ACT_PROP_ACK, {{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", rows}});
    ASSERT_GT(ActivityM->getActTotalNum(), 0);
  }
  // Without an initial type the screen picks its own first entry. The check on ui is an EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  UIActivityController& open(std::optional<int64_t> initType = std::nullopt, const std::string& tab = "normal") {
    screenCtl = std::make_shared<UIActivityController>(initType, tab);
    ui = ScenesM->addCCSUI(screenCtl, UIActivityController::kLayout, UIActivityController::kName);
    EXPECT_TRUE(ui);
    return *screenCtl;
  }
  std::vector<int64_t> listed() const { return screenCtl->menu()->listedTypes(); }
  // Reads the list's side of the selection; 0 stands for nothing selected.
  int64_t selectedType() const {
    ActivityMenuItem* e = screenCtl->selectedMenuItem();
    return e ? e->getActType() : 0;
  }
  // Reads the content side, apart from the list, so comparing it with selectedType() shows whether
  // entry and panel agree. 0 means no panel.
  int64_t panelType() const {
    ActivityContentBase* p = screenCtl->contentMain()->getCurContent();
    return p ? p->activityType() : 0;
  }
  // Dropping ui tells the destructor that nothing is left to close. screenCtl still holds the old
  // controller until the next open() replaces it.
  void close() {
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
  }

  LoopbackGameSession session;
  // The number of the last table sent; the first reply carries 1.
  int version = 0;
  std::shared_ptr<UIActivityController> screenCtl;
  // Empty whenever no screen is open. A test that opens one through the router fills this and
  // screenCtl itself.
  UIControlPtr ui;
};

// An asked-for type wins if its tab lists it; with none asked, the tab's first entry is taken. A
// type the tab does not list selects nothing and does not fall back to the first: 27 belongs to
// the reward tab, so under "normal" the result is 0, as it is for 99, which is in no row.
TEST_F(ActivityScreen, TheFirstSelectionFollowsTheInitialType) {
  table(running({3, 19, 5, 27}));
  struct Case {
    std::optional<int64_t> initType;
    const char* tab;
    int64_t selected;  // 0: nothing
  };
  for (const Case& c : {Case{19, "normal", 19}, Case{std::nullopt, "normal", 3}, Case{27, "normal", 0},
                        Case{99, "normal", 0}, Case{27, "reward", 27}, Case{std::nullopt, "recharge", 0}}) {
    SCOPED_TRACE(std::string(c.tab) + " " + (c.initType ? std::to_string(*c.initType) : "none"));
    open(c.initType, c.tab);
    EXPECT_EQ(selectedType(), c.selected);
    EXPECT_EQ(panelType(), c.selected);
    // No row has type 0, so this block is skipped for the cases that select nothing. The chosen
    // entry's background stops taking touches, which keeps a second tap from building its panel
    // again.
    if (ActivityMenuItem* e = screenCtl->menu()->getItemByActType(c.selected)) {
      EXPECT_TRUE(e->isSelected());
      EXPECT_FALSE(e->background()->isTouchEnabled());
    }
    for (const auto& e : screenCtl->menu()->items()) {
      if (e->getActType() != c.selected) {
        EXPECT_FALSE(e->isSelected()) << e->getActType();
      }
    }
    close();
  }
}

TEST_F(ActivityScreen, EachTabListsItsKindsAndNothingShownElsewhereOrDone) {
  // Type 2 has every row claimed; 24, 46, 54 and 61 have entries of their own elsewhere.
  Json rows = running({3, 19, 27, 33, 4, 23, 50, 24, 46, 54, 61, 2, 34, 20});
  // Type 2 is twelfth in the list above, so running() gave its first row order 12; the second row
  // takes the same order and a new Idx.
  rows.push_back(row(2, 2, -kHour, kDay, 12));
  table(rows);
  // Both rows have to be claimed here, as the type is left out only once everything in it has been
  // received.
  ActivityM->updateOneActTypeData({{"ActType", 2}, {"IdxLst", Json::array({{{"Idx", 1}}, {{"Idx", 2}}})}});
  ActivityM->doUpdateHasMarker();
  // Makes sure the claim was taken in, so that type 2 missing from the tabs below is due to that
  // and not to something else.
  ASSERT_TRUE(ActivityM->getDataObjByActivityType(2)->checkActivityHasAllReceived());
  struct Case {
    const char* tab;
    std::vector<int64_t> types;
  };
  // Each tab keeps the table's order, so 34 follows 4 and 23. Type 50 is in none of the tabs
  // either, and an unknown tab name lists the same as "normal".
  for (const Case& c : {Case{"normal", {3, 19, 20}}, Case{"reward", {27, 33}}, Case{"recharge", {4, 23, 34}},
                        Case{"anything else", {3, 19, 20}}}) {
    SCOPED_TRACE(c.tab);
    open(std::nullopt, c.tab);
    EXPECT_EQ(listed(), c.types);
    close();
  }
}

TEST_F(ActivityScreen, AnEntryLeavesWhenItsActivityEndsAndTheFirstRemainingOneShows) {
  // Ends are staggered so that one run of the clock crosses one timed end: type 3 at 10 s, type 19
  // at 20 s. Type 20 passes its end at 5 s but is permanent and must stay.
  Json rows = Json::array({row(3, 1, -kHour, 10, 1), row(19, 1, -kHour, 20, 2), row(5, 1, -kHour, kDay, 3),
                           row(20, 1, -kHour, 5, 4, luaDefine::KIND_FOREVER)});
  table(rows);
  open(5);
  ASSERT_EQ(listed(), (std::vector<int64_t>{3, 19, 5, 20}));
  EXPECT_EQ(selectedType(), 5);
  // The permanent one outlives its end; an entry that is not selected just goes.
  runFor(10.5);
  // At 10.5 s type 3 has gone while 5, the selected one, is untouched; only the list may change
  // here.
  EXPECT_EQ(listed(), (std::vector<int64_t>{19, 5, 20}));
  EXPECT_EQ(selectedType(), 5);
  EXPECT_EQ(screenCtl->menu()->items().front()->getActType(), 19);
  // The selected one ends: its panel leaves before the first remaining one's comes.
  screenCtl->jumpToActivityByActType(19);
  panelLog().clear();
  // Brings the clock to 20.5 s, just past the end of type 19, which was selected a moment ago.
  runFor(10);
  EXPECT_EQ(listed(), (std::vector<int64_t>{5, 20}));
  EXPECT_EQ(selectedType(), 5);
  EXPECT_EQ(panelType(), 5);
  // Guards the two reads by index below. Only the first two entries are compared, so later ones,
  // such as markers, do not matter.
  ASSERT_GE(panelLog().size(), 2u);
  EXPECT_EQ(panelLog()[0], "exit 19 view on");
  EXPECT_EQ(panelLog()[1], "set 5");
  EXPECT_EQ(screenCtl->menu()->items().back()->stateText(), getLangTxt("永久"));
}

TEST_F(ActivityScreen, TheLastEntryEndingTakesItsPanelAlong) {
  table(Json::array({row(3, 1, -kHour, 3)}));
  open();
  ASSERT_EQ(panelType(), 3);
  // The only activity ends at 3 s; a second more leaves the clock time to notice it.
  runFor(4);
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(screenCtl->contentMain()->getCurContent(), nullptr);
  EXPECT_EQ(selectedType(), 0);
  // The panel must be gone from the node tree too, not merely no longer be the current one.
  EXPECT_EQ(screenCtl->contentMain()->mainUi()->getChildrenCount(), 0u);
}

// Between the rebuild and the next tick the entry and its panel still stand, but the activity's
// data is already gone. The panel's pointer must then read null at once, or it would point at an
// object the manager has dropped.
TEST_F(ActivityScreen, AnActivityARebuildDropsLeavesAtTheNextSecond) {
  table(running({3, 19, 5}));
  open(19);
  ASSERT_EQ(panelType(), 19);
  // The reply to the screen's own fetch comes after it opened, without type 19.
  table(running({3, 5}));
  ASSERT_EQ(ActivityM->getDataObjByActivityType(19), nullptr);
  EXPECT_EQ(screenCtl->contentMain()->getCurContent()->actDataObj(), nullptr);
  // Just over one second, so the once-a-second check runs and the screen falls back to the first
  // remaining entry, type 3.
  runFor(1.1);
  EXPECT_EQ(listed(), (std::vector<int64_t>{3, 5}));
  EXPECT_EQ(selectedType(), 3);
  EXPECT_EQ(panelType(), 3);
}

TEST_F(ActivityScreen, ATapOnAnEntryShowsItsPanelAndTheBackArrowCloses) {
  table(running({3, 19, 5}));
  open();
  runFor(0.2);
  // Entries sit inside a scrolling list, so their middle is converted to world space, which is
  // what tap() is given.
  auto centre = [](const engine::Node& n) {
    const engine::Size s = n.getContentSize();
    return n.convertToWorldSpace({s.width / 2, s.height / 2});
  };
  // Taken once, while type 3 is selected, and used for both taps so that the second falls on the
  // very same spot.
  const engine::Vec2 at = centre(*screenCtl->menu()->getItemByActType(5));
  tap(at.x, at.y);
  EXPECT_EQ(selectedType(), 5);
  EXPECT_EQ(panelType(), 5);
  // The chosen entry takes no touches: no second panel.
  panelLog().clear();
  tap(at.x, at.y);
  EXPECT_TRUE(panelLog().empty());
  // The back arrow's area starts at the screen's top-left corner.
  const std::string name = ui->getRealName();
  // World y grows upwards, so height minus 20 is a point 20 below the top edge.
  tap(20, static_cast<float>(screenSize().height) - 20);
  runFor(0.2);
  EXPECT_EQ(ScenesM->screenOf(name), nullptr);
  EXPECT_EQ(ActivityM->getActivityViewUic(), nullptr);
  // The tap destroyed the screen, not close(), so the handle is dropped here by hand.
  ui.reset();
}

TEST_F(ActivityScreen, TheScrollHintsShowWhereMoreEntriesAre) {
  // The hints follow the list from half a second after the opening.
  table(running({3}));
  open();
  // Past the half second, so that hidden hints mean a short list and not hints that have yet to
  // start.
  runFor(0.6);
  EXPECT_FALSE(screenCtl->menu()->upHintShown());
  EXPECT_FALSE(screenCtl->menu()->downHintShown());
  close();
  table(running({3, 19, 5, 20, 1, 6, 8, 9}));
  open();
  runFor(0.6);
  engine::ui::ListView* list = screenCtl->menu()->listView();
  // Without more entries than fit, the checks on the hints below would say nothing.
  ASSERT_GT(list->getInnerContainerSize().height, list->getContentSize().height);
  EXPECT_FALSE(screenCtl->menu()->upHintShown());
  EXPECT_TRUE(screenCtl->menu()->downHintShown());
  list->jumpToBottom();
  // The hints are brought up to date as frames run, so a jump needs one frame before they are
  // read.
  frame();
  EXPECT_TRUE(screenCtl->menu()->upHintShown());
  EXPECT_FALSE(screenCtl->menu()->downHintShown());
  list->jumpToPercentVertical(50);
  frame();
  EXPECT_TRUE(screenCtl->menu()->upHintShown());
  EXPECT_TRUE(screenCtl->menu()->downHintShown());
}

TEST_F(ActivityScreen, StateTextsAboutToStartRunningAndPermanent) {
  // Kind 2 is an ordinary timed activity, 1 a permanent one.
  table(Json::array({row(3, 1, 30, kDay, 1, luaDefine::KIND_OPENSERVER),
                     row(19, 1, -kHour, kDay, 2, luaDefine::KIND_OPENSERVER),
                     row(20, 1, -kHour, kDay, 3, luaDefine::KIND_FOREVER)}));
  // No row has type 99, so the list is built with nothing selected and no panel.
  open(99);
  auto& items = screenCtl->menu()->items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->getActType(), 19);  // the shown list puts what has not started last
  EXPECT_EQ(items[0]->stateText(), getLangTxt("进行中"));
  EXPECT_EQ(items[1]->stateText(), getLangTxt("永久"));
  EXPECT_EQ(items[2]->stateText(), getLangTxt("即将开始"));
  // Type 3 starts at 30 s; one second more takes it past its start.
  runFor(31);
  // The started entry keeps its place at the end: had the list been sorted again, type 3 with
  // order 1 would have moved forward and the permanent type 20 would stand here.
  EXPECT_EQ(items[2]->stateText(), getLangTxt("进行中"));
}

TEST_F(ActivityScreen, RedDotsReachTheListAndThenThePanel) {
  // VIP 0 reaches the first row of type 3; no spend reaches type 5's 100.
  table(
      Json::array({row(3, 1, -kHour, kDay, 1), row(3, 2, -kHour, kDay, 1, 0, 5), row(5, 1, -kHour, kDay, 2, 0, 100)}));
  // Nothing selected: the update reaches the list only.
  open(99);
  ASSERT_EQ(screenCtl->contentMain()->getCurContent(), nullptr);
  EXPECT_TRUE(screenCtl->menu()->getItemByActType(3)->markerShown());
  EXPECT_FALSE(screenCtl->menu()->getItemByActType(5)->markerShown());
  panelLog().clear();
  // Repeats the update by hand with no panel present: the list keeps its dot and the log stays
  // empty.
  ActivityM->doUpdateHasMarker();
  EXPECT_TRUE(panelLog().empty());
  EXPECT_TRUE(screenCtl->menu()->getItemByActType(3)->markerShown());
  // With a panel, the panel hears it after the list.
  EXPECT_FALSE(screenCtl->jumpToActivityByActType(99));
  // A jump to a type the list holds returns true and brings its panel; for one it lacks, the call
  // above returns false.
  EXPECT_TRUE(screenCtl->jumpToActivityByActType(5));
  panelLog().clear();
  // Claims the only row of type 3 that VIP 0 reaches. The other needs VIP 5, so nothing is left to
  // collect and the dot must go.
  ActivityM->updateOneActTypeData({{"ActType", 3}, {"IdxLst", Json::array({{{"Idx", 1}}})}});
  ActivityM->doUpdateHasMarker();
  EXPECT_FALSE(screenCtl->menu()->getItemByActType(3)->markerShown());
  // The comparison is exact: the panel hears once, and about its own type 5, although the change
  // was in type 3.
  EXPECT_EQ(panelLog(), (std::vector<std::string>{"marker 5 off"}));
}

TEST_F(ActivityScreen, ClosingRunsThePanelsExitThenClearsTheViewAndStopsListening) {
  table(running({3, 19}));
  open(19);
  ASSERT_EQ(ActivityM->getActivityViewUic(), ui.get());
  panelLog().clear();
  close();
  // "view on" is the point: the panel must leave while the manager still holds the view, since its
  // exit work may look there.
  EXPECT_EQ(panelLog(), (std::vector<std::string>{"exit 19 view on"}));
  EXPECT_EQ(ActivityM->getActivityViewUic(), nullptr);
  // An update after closing must reach nobody, so the log keeps its one entry.
  ActivityM->doUpdateHasMarker();
  EXPECT_EQ(panelLog().size(), 1u);
  // The next opening listens again under the same key.
  open(19);
  panelLog().clear();
  ActivityM->doUpdateHasMarker();
  // One entry and not two shows that a single listener is in place after reopening.
  EXPECT_EQ(panelLog(), (std::vector<std::string>{"marker 19 on"}));
}

TEST_F(ActivityScreen, TheBarsComeOnlyWithAPlayerRecord) {
  table(running({3}));
  open();
  runFor(0.5);
  // The controller keeps weak handles to its bars, so an expired one means that bar is not on
  // screen. The main menu bar is not there even with a player.
  EXPECT_FALSE(screenCtl->uiResMenu.expired());
  EXPECT_FALSE(screenCtl->uiChatMenu.expired());
  EXPECT_TRUE(screenCtl->uiMainMenu.expired());
  close();
  Player->clear();
  // An ID of 0 is how a cleared player reads; the second opening depends on it.
  ASSERT_EQ(Player->getID(), 0);
  open();
  runFor(0.5);
  EXPECT_TRUE(screenCtl->uiResMenu.expired());
  EXPECT_TRUE(screenCtl->uiChatMenu.expired());
}

TEST_F(ActivityScreen, TheDiscountShopButtonStandsClearOfTheResourceBarsFreeDuelButton) {
  // The duel button needs the ladder to be open, so the player gets the higher of its opening
  // level and 20: an opening at 30 gives 30, one at 10 or none at all gives 20.
  const int level = props::buildopenprop().openLevel(LADDER_OPEN).value_or(0);
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", std::max(level, 20)}});
  table(running({3, 50}));
  open();
  runFor(0.5);
  auto bar = screenCtl->uiResMenu.lock();
  ASSERT_TRUE(bar);
  // The cast gives null for a missing node and for one of another kind, so the ASSERT below covers
  // both.
  auto* duel = dynamic_cast<engine::ui::Button*>(bar->getLayer()->seekByName(UIResMenuController::kFreePKButton));
  auto* shop = dynamic_cast<engine::ui::Button*>(ui->getLayer()->seekByName(UIActivityController::kDiscountShopName));
  ASSERT_NE(duel, nullptr);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(duel->isVisible());
  ASSERT_TRUE(shop->isVisible());
  // The buttons belong to different layers, so only boxes in world space can be compared.
  const engine::Rect duelBox = orv::test::worldBox(*duel), shopBox = orv::test::worldBox(*shop);
  EXPECT_LT(shopBox.maxX(), duelBox.minX());
  // With the check above, this places the shop button in the gap between the vitField's right edge
  // and the duel button's left one.
  EXPECT_GE(shopBox.minX(), orv::test::worldBox(*bar->getLayer()->seekByName("vitField")).maxX());
}

TEST_F(ActivityScreen, EveryWarningNameToItsToastOrDialog) {
  table(running({3}));
  open();
  ScreenLayerPtr screenLayer = ui->getLayer();
  // Gathers the nodes first and removes them afterwards, because removing a child while walking
  // the child list would upset the walk.
  auto clearOverlays = [&] {
    std::vector<engine::Node*> drop;
    for (const auto& n : screenLayer->getChildren())
      if (dynamic_cast<InfoPanel*>(n.get()) || dynamic_cast<uiCDialogBox*>(n.get())) drop.push_back(n.get());
    for (auto* n : drop) screenLayer->removeChild(n);
  };
  struct Shown {
    std::string toast;           // empty: none
    int coinsKind = 0;           // a costNotEnough of that kind
    std::optional<int64_t> vip;  // a VIP dialog of that level
  };
  // Reads what lies over the screen now. A VIP dialog without a level gives -1, which keeps it
  // apart from no dialog at all, where vip stays empty. With two of a kind the later child would
  // win, hence the clearing before each case.
  auto shown = [&] {
    Shown s;
    for (const auto& n : screenLayer->getChildren()) {
      if (auto* t = dynamic_cast<InfoPanel*>(n.get())) s.toast = t->label().getString();
      if (auto* d = dynamic_cast<costNotEnough*>(n.get())) s.coinsKind = d->kind();
      if (auto* d = dynamic_cast<activityUi::ContentDscntSaleVipDB*>(n.get())) s.vip = d->vipLvl().value_or(-1);
    }
    return s;
  };
  struct Case {
    ActivityWarning warning;
    std::string toast;
    int coinsKind;
    std::optional<int64_t> vip;
  };
  using W = ActivityWarning;
  // A named warning leads to a toast, a coins dialog or a VIP dialog; an unknown or empty name
  // shows nothing, and a plain one shows its own text as it is.
  const std::vector<Case> cases{
      {W::named("ready_active"), "活动尚未开始，请耐心等待", 0, {}},
      {W::named("has_received"), "已领取", 0, {}},
      {W::named("not_received"), "还没达到领取条件", 0, {}},
      {W::named("passed_received"), "已过期", 0, {}},
      {W::named("not_exchange"), "还没达到兑换条件", 0, {}},
      {W::named("exchange_all_used"), "兑换次数已用完", 0, {}},
      {W::named("vip_ans_com"), "今日已答题完毕，明天再来！", 0, {}},
      {W::named("exchange_vip_not_enough", 5), "", 0, 5},
      {W::named("exchange_vip_not_enough"), "", 0, -1},
      {W::named("exchange_vit_all_used"), "今日兑换次数用完", 0, {}},
      {W::named("exchange_vit_no_vit"), "没有足够的体力", 0, {}},
      {W::named("exchange_vit_no_coin"), "", costNotEnough::kCoins, {}},
      {W::named("exchange_vit_no_gold"), "", costNotEnough::kDiamonds, {}},
      {W::named("fund_not_buy"), "尚未购买成长基金", 0, {}},
      {W::named("no_such_warning"), "", 0, {}},
      {W::named(""), "", 0, {}},
      {W::plain("已领取 3/5"), "已领取 3/5", 0, {}},
  };
  for (const Case& c : cases) {
    // Plain warnings are traced by their text, named ones by their name.
    SCOPED_TRACE(c.warning.text.value_or(c.warning.msgType));
    clearOverlays();
    screenCtl->showWarningMsg(c.warning);
    const Shown s = shown();
    EXPECT_EQ(s.toast, c.toast);
    EXPECT_EQ(s.coinsKind, c.coinsKind);
    EXPECT_EQ(s.vip, c.vip);
  }
  // The VIP dialog says which level is needed.
  clearOverlays();
  // Called directly, without a warning, to check the wording: the level asked for, 7, must appear
  // in the text.
  screenCtl->showNotEnoughVipLvl(7);
  for (const auto& n : screenLayer->getChildren())
    if (auto* d = dynamic_cast<activityUi::ContentDscntSaleVipDB*>(n.get())) {
      EXPECT_NE(d->shownText().find("至尊 7 及以上可兑换"), std::string::npos) << d->shownText();
      EXPECT_NE(d->shownText().find("当前至尊等级不足"), std::string::npos) << d->shownText();
    }
  // In English the mark still follows the looked-up text.
  useLanguage("en");
  clearOverlays();
  screenCtl->showWarningMsg(W::named("vip_ans_com"));
  // The text is looked up without its closing mark and the mark is added after, so the English
  // toast ends in "!" where the Chinese case above ends in "！".
  EXPECT_EQ(shown().toast, getLangTxt("今日已答题完毕，明天再来") + "!");
  // Needed beside the check above, which would also pass if the lookup handed back the Chinese key
  // untranslated.
  EXPECT_NE(shown().toast.find("tomorrow"), std::string::npos);
}

// The arguments are a list of type and tab, each read on its own, so a bad one does not spoil the
// other: [19, 2] keeps 19 and takes the default tab, [1.5, "recharge"] keeps the tab and drops the
// type. The type must be a positive whole number, so "19" as a string and -4 are dropped, and tab
// names match by case, so "Reward" becomes "normal".
TEST(ActivityScreenArgs, TheRoutersArgumentsAreReadWithCare) {
  struct Case {
    Json args;
    std::optional<int64_t> initType;
    const char* tab;
  };
  for (const Case& c :
       {Case{Json::array({19, "normal"}), 19, "normal"},
        Case{Json::array({nullptr, "recharge"}), std::nullopt, "recharge"},
        Case{Json::array({3, "reward"}), 3, "reward"}, Case{Json::array(), std::nullopt, "normal"},
        Case{Json::array({19, 2}), 19, "normal"}, Case{Json::array({"19", "Reward"}), std::nullopt, "normal"},
        Case{Json::array({-4, nullptr}), std::nullopt, "normal"},
        Case{Json::array({1.5, "recharge"}), std::nullopt, "recharge"}, Case{Json(), std::nullopt, "normal"}}) {
    SCOPED_TRACE(c.args.dump());
    // No screen is opened; the controller alone already holds both values.
    auto ctl = UIActivityController::fromRouterArgs(c.args);
    EXPECT_EQ(ctl->initType(), c.initType);
    EXPECT_EQ(ctl->showActType(), c.tab);
  }
}

// The tester's shortcut: --dev-open activity[:TYPE] goes through the router
// entry, which opens the screen with that type to select.
TEST_F(ActivityScreen, TheDevOpenEntryOpensTheScreenAtItsType) {
  std::string error;
  auto plain = parseDevOpen("activity", error);
  ASSERT_TRUE(plain) << error;
  EXPECT_FALSE(plain->arg);
  // 0 and 100 are numbers outside the accepted range, x is no number at all; each is refused while
  // parsing, before anything opens.
  for (const char* bad : {"activity:0", "activity:100", "activity:x"}) EXPECT_FALSE(parseDevOpen(bad, error)) << bad;
  auto request = parseDevOpen("activity:19", error);
  ASSERT_TRUE(request) << error;
  table(running({3, 19}));
  // The entry is told that its table is ready, which holds here because table() has just run.
  MenuM->hooks().activityTableReady = [] { return true; };
  MenuM->setController(menu_entry::Activity,
                       [](const Menu::ScreenArgs& a) { return UIActivityController::fromRouterArgs(a); });
  ASSERT_TRUE(runDevOpen(*request));
  // A screen's real name is made when it opens, so it is looked up from the layout's name; exactly
  // one shows that the request opened a single screen.
  auto names = ScenesM->realNamesOf(UIActivityController::kName);
  ASSERT_EQ(names.size(), 1u);
  // The router opened this screen, not open(), so both fields are filled here to let the helpers
  // and the destructor work on it.
  ui = ScenesM->screenOf(names.front());
  screenCtl = std::dynamic_pointer_cast<UIActivityController>(ui->controllerPtr());
  ASSERT_TRUE(screenCtl);
  EXPECT_EQ(selectedType(), 19);
}

// --dev-open activity:reward and activity:recharge open those tabs; a tab
// name the screen lacks is refused when the command line is read.
TEST_F(ActivityScreen, TheDevOpenEntryOpensANamedTab) {
  std::string error;
  // Tab names must match whole; one letter too many is refused.
  EXPECT_FALSE(parseDevOpen("activity:rewards", error));
  auto request = parseDevOpen("activity:reward", error);
  ASSERT_TRUE(request) << error;
  // The word after the colon goes into either arg or tab: a tab name leaves arg empty.
  EXPECT_FALSE(request->arg);
  EXPECT_EQ(request->tab, "reward");
  // One type for each tab: 3 for normal, 28 for reward, 4 for recharge. Selecting 28 therefore
  // proves that the named tab was used.
  table(running({3, 28, 4}));
  MenuM->hooks().activityTableReady = [] { return true; };
  MenuM->setController(menu_entry::Activity,
                       [](const Menu::ScreenArgs& a) { return UIActivityController::fromRouterArgs(a); });
  ASSERT_TRUE(runDevOpen(*request));
  auto names = ScenesM->realNamesOf(UIActivityController::kName);
  ASSERT_EQ(names.size(), 1u);
  ui = ScenesM->screenOf(names.front());
  screenCtl = std::dynamic_pointer_cast<UIActivityController>(ui->controllerPtr());
  ASSERT_TRUE(screenCtl);
  EXPECT_EQ(screenCtl->showActType(), "reward");
  EXPECT_EQ(selectedType(), 28);
}

// The screen drawn with real text over five listed activities.
class ActivityScreenShot : public ActivityScreen {
 protected:
  // The text service is set before any screen opens, so labels are made with real glyphs. 1136 by
  // 640 is also the area that the whole-screen shots cut out.
  ActivityScreenShot() : ActivityScreen(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

TEST_F(ActivityScreenShot, TheListAndTheSelectedPanel) {
  // Type 20 is permanent (kind 1) and type 2 starts only in two hours, so the picture holds all
  // three state texts.
  Json rows = Json::array({row(3, 1, -kHour, 3 * kDay, 1), row(19, 1, -kHour, 2 * kDay, 2), row(5, 1, -kHour, kDay, 3),
                           row(20, 1, -kHour, kDay, 4, 1), row(2, 1, 2 * kHour, kDay, 5)});
  rows[0]["ActTitle"] = "VIP 特权礼";
  rows[1]["ActTitle"] = "每日签到";
  rows[2]["ActTitle"] = "消费有礼";
  rows[3]["ActTitle"] = "月夜副本";
  rows[4]["ActTitle"] = "冲级有礼";
  table(rows);
  open(19);
  runFor(1.5);
  frame();
  ShotKeeper shots{*director, "activity-screen-shots"};
  // The list's first entry is drawn in many colours.
  ActivityMenuItem* first = screenCtl->menu()->items().front().get();
  // The entry's lower-left corner, kept as a plain value: the same area is cut out again after
  // this screen has closed and another has opened.
  const engine::Vec2 at = first->convertToWorldSpace({0, 0});
  // The count that comes back is what tells a drawn entry from a blank area, which would have very
  // few colours.
  const size_t colours = shots.keep("activity_screen.png", engine::Rect(at.x, at.y, 300, ActivityMenuItem::kHeight));
  EXPECT_GT(colours, 20u);
  // The English build's state texts and toasts.
  close();
  // Switched while no screen is open, so the next one is built in English from the start.
  useLanguage("en");
  open(19);
  screenCtl->showWarningMsg(ActivityWarning::named("ready_active"));
  runFor(0.3);
  frame();
  EXPECT_GT(shots.keep("activity_screen_en.png", engine::Rect(at.x, at.y, 300, ActivityMenuItem::kHeight)), 20u);
}

// Each tab whole, over the real panels of its first activity.
TEST_F(ActivityScreenShot, EachTabWithItsFirstPanel) {
  // The fixture put recorders over some panels; this and the next call bring the real ones back,
  // and it must be done before the first open().
  ActivityM->classes().unregisterPanelClass(ActivityClassProp::kCommonPanelClass);
  activityUi::registerActivityPanels(ActivityM->classes());
  // The last number is each row's target, so type 5 has steps at 200 and 500. Type 19 has not
  // started yet.
  Json rows = Json::array({row(5, 1, -kHour, 3 * kDay, 1, 0, 200), row(5, 2, -kHour, 3 * kDay, 1, 0, 500),
                           row(3, 1, -kHour, 3 * kDay, 2, 0, 1), row(19, 1, 3 * kHour, 2 * kDay, 3),
                           row(28, 1, -kHour, kDay, 4, 0, 5), row(28, 2, -kHour, kDay, 4, 0, 15),
                           row(30, 1, -kHour, kDay, 5, 1, 20), row(4, 1, -kHour, 2 * kDay, 6, 0, 100),
                           row(4, 2, -kHour, 2 * kDay, 6, 0, 300), row(60, 1, -kHour, 2 * kDay, 7, 0, 6)});
  // One title for each row above, in the same order, with repeats where a type has two rows. The
  // loop below runs over the rows, so a new row needs a title here or it reads past the end.
  const char* titles[] = {"消费有礼", "消费有礼", "VIP福利",  "每日签到", "等级冲刺",
                          "等级冲刺", "英雄品质", "累计充值", "累计充值", "单笔充值"};
  for (size_t i = 0; i < rows.size(); ++i) rows[i]["ActTitle"] = titles[i];
  table(rows);
  ShotKeeper shots{*director, "activity-screen-shots"};
  for (const char* tab : {"normal", "reward", "recharge"}) {
    SCOPED_TRACE(tab);
    open(std::nullopt, tab);
    runFor(1.5);
    frame();
    // A tab with nothing selected would have no panel to picture, so the test stops here; the
    // fixture's destructor then closes the screen.
    ASSERT_NE(screenCtl->selectedMenuItem(), nullptr);
    const std::string name = std::string("activity_tab_") + tab + ".png";
    EXPECT_GT(shots.keep(name.c_str(), engine::Rect(0, 0, 1136, 640)), 40u);
    close();
  }
}

}  // namespace
}  // namespace orv::app::activity_screen_test
