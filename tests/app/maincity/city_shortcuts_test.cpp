// The city's shortcuts on a headless director: the shortcut bar's daily
// choice and its progress text, its rows (one centred, two stacked with the
// main line above), its stretch for long links and back, the elite stage
// once every normal stage is cleared, the fold and unfold; and the main-line
// plate at its place in the city, following the campaign and recording the
// stage it opens; and the chapter map a daily go-to opens over the city.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/config/BuildConfig.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/TaskEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/models/task/TaskM.h"
#include "app/props/instanceprop.h"
#include "app/uitab/ChptSelect/UIChptSelectController.h"
#include "app/uitab/ChptSelect/chapterEvent.h"
#include "app/uitab/ChptSelect/chapterInstView.h"
#include "app/uitab/ChptSelect/chapterPages.h"
#include "app/uitab/head/UIHeadController.h"
#include "app/uitab/maincity/shortcut/ShortcutUI.h"
#include "app/uitab/maincity/shortcut/TaskMainLineUI.h"
#include "engine/text/TextService.h"
#include "support/CampaignProgress.h"

#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
using luaDefine::ETT_Instance;
using luaDefine::TASK_STATE_UNFINISH;
using luaDefine::TASK_STATE_UNGETENC;

// Headless metrics twice as wide, so that a stage's name outgrows the bar.
class WideText : public engine::FixedMetricsTextService {
 public:
  float measureWidth(std::string_view text, const std::string& font, float size) override {
    return 2 * FixedMetricsTextService::measureWidth(text, font, size);
  }
};

// A controller whose hooks do nothing, so the tests get a control and a layer to mount on without
// any work of its own.
class CityOwner : public UIController {
 public:
  const char* className() const override { return "UIMainCityController"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

Json taskRec(int line, int state, int type = ETT_Instance, Json cond = Json::object()) {
  return {{"TLineID", line}, {"TIdx", 1}, {"TState", state}, {"TType", type}, {"TUpdateT", 0}, {"TCond", cond}};
}

// The texts under test are those of the Chinese build.
BuildConfig shortcutsChineseBuild() {
  BuildConfig c = config();
  c.ORVANE_LANGUAGE = "cn";
  return c;
}

// Starts with a level 30 player, no tasks and the campaign at 0, so the main line shows alone, at
// stage (1, 0). Tests change the models through setCampaign and tasks, then post the event or call
// the refresh that makes the widgets read them again.
class CityShortcuts : public ModelsFixture {
 protected:
  // In force before the constructor body runs, and declared ahead of the widgets, so it also
  // outlives them: members are destroyed in reverse order.
  ScopedBuildConfig chinese{shortcutsChineseBuild()};
  CityShortcuts() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    orv::test::setCampaign(0);
    tasks(Json::array());
  }
  // Runs after a failed assertion too, when some pointers may still be empty, hence the checks.
  // Listeners, globals and the named city control are cleared so that they do not carry over to
  // the next test.
  ~CityShortcuts() override {
    if (bar) bar->removeListen();
    if (entry) entry->removeListen();
    screenGlobals().MaincityUIC.reset();
    screenGlobals().UIChptSelectUIC.reset();
    if (city) ScenesM->destroyCCSUI(city->getRealName());
  }
  // The braced list is evaluated left to right, so the count is read before records is moved from.
  // Swapping the two entries would count an emptied value.
  void tasks(Json records) { TaskM->init(Json{{"TaskNum", records.size()}, {"TaskInfo", std::move(records)}}); }
  // An ASSERT leaves this helper alone and not the test, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE before they use city.
  void openCity() {
    city = ScenesM->addCCSUI(std::make_shared<CityOwner>(), UIHeadController::kLayout, "uiMainCity");
    ASSERT_TRUE(city);
    screenGlobals().MaincityUIC = city;
  }
  // Sets bar, which row() needs, and runs half a second of frames, longer than the 0.35 s in which
  // the fold test sees an unfold finish.
  ShortcutUI& makeBar() {
    bar = ShortcutUI::create();
    scene->addChild(bar);
    runFor(0.5);
    return *bar;
  }
  static std::string stageName(int id, int sid) {
    const auto* row = props::instanceprop().getProp(id, sid);
    return row ? row->Name.pick() : std::string();
  }
  // The lookup goes through TaskM, so the line must be in the list last given to tasks();
  // otherwise the title is empty.
  static std::string taskTitle(int line) {
    auto t = TaskM->getTaskObjByLineID(line, 1);
    return t ? t->getTitle() : std::string();
  }
  // The last normal stage of the table.
  static std::pair<int, int> lastNormal() {
    std::pair<int, int> last{0, 0};
    // Pairs compare by ID first and SID second, so (3, 0) beats (2, 9) and the rows may come in
    // any order.
    for (const auto& row : props::instanceprop().rows())
      if (row.ID < ELITE_BASE_ID && std::make_pair(row.ID, row.SID) > last) last = {row.ID, row.SID};
    return last;
  }
  static engine::Color4B rgb(int r, int g, int b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
  }
  const ShortcutUI::Row& row(size_t i) const { return bar->rows().at(i); }

  UIControlPtr city;
  std::shared_ptr<ShortcutUI> bar;
  std::shared_ptr<TaskMainLineUI> entry;
};

TEST_F(CityShortcuts, TheDailyEntryIsTheUnfinishedTaskOfTheLowestLevelThenTheLowerLine) {
  struct Case {
    const char* name;
    Json records;
    std::optional<int> shown;  // the line shown, none for no daily entry
    std::string suffix;
  };
  const int noGoTo = 0;  // a task type without a go-to action
  const Case cases[] = {
      {"same level: the lower line, with its progress",
       Json::array({taskRec(30014, TASK_STATE_UNFINISH), taskRec(30001, TASK_STATE_UNFINISH, ETT_Instance, {{"Num", 2}})}),
       30001, "（2/5）"},
      {"a lower level wins over a lower line",
       Json::array({taskRec(30004, TASK_STATE_UNFINISH), taskRec(30002, TASK_STATE_UNFINISH)}), 30002, ""},
      {"claimable and counted-out tasks are passed over",
       Json::array({taskRec(30001, TASK_STATE_UNFINISH, ETT_Instance, {{"Num", 5}}), taskRec(30014, TASK_STATE_UNGETENC),
                    taskRec(30004, TASK_STATE_UNFINISH)}),
       30004, "（0/3）"},
      {"a task without a go-to is passed over",
       Json::array({taskRec(30002, TASK_STATE_UNFINISH, noGoTo), taskRec(30005, TASK_STATE_UNFINISH)}), 30005, "（0/2）"},
      {"nothing left to do", Json::array({taskRec(30002, TASK_STATE_UNGETENC)}), std::nullopt, ""},
  };
  auto& b = makeBar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tasks(c.records);
    b.dailyRefresh();
    if (!c.shown) {
      EXPECT_FALSE(b.dailyLine());
      continue;
    }
    ASSERT_TRUE(b.dailyLine());
    EXPECT_EQ(b.dailyLine()->type, ShortcutUI::Kind::Daily);
    EXPECT_EQ(b.dailyLine()->title, getLangTxt("日常") + ": ");
    EXPECT_EQ(b.dailyLine()->content, taskTitle(*c.shown) + c.suffix);
  }
}

// Rows count from the bottom: with two entries row 0 is the daily one at y 8 and row 1 the main
// line at y 38. A single entry sits at y 24, whichever kind it is.
TEST_F(CityShortcuts, OneEntryIsCentredTwoStackWithTheMainLineAboveAndTheDailyOneLeavesRowOneToIt) {
  auto& b = makeBar();
  ASSERT_EQ(b.rowsShown(), 1u);
  EXPECT_FLOAT_EQ(row(0).panel->getPositionX(), 5);
  EXPECT_FLOAT_EQ(row(0).panel->getPositionY(), 24);
  EXPECT_EQ(row(0).link->getString(), stageName(1, 0));
  EXPECT_EQ(row(0).title->getTextColor(), rgb(255, 190, 30));
  EXPECT_EQ(row(0).link->getTextColor(), rgb(0, 255, 0));
  EXPECT_TRUE(b.isOpen());
  EXPECT_TRUE(b.entriesPanel()->isVisible());

  tasks(Json::array({taskRec(30001, TASK_STATE_UNFINISH, ETT_Instance, {{"Num", 2}})}));
  // No frame runs between the post and the checks, so the bar has to refresh inside postEvent.
  ObjNotificationM->postEvent(TASK_UPDATA);
  ASSERT_EQ(b.rowsShown(), 2u);
  EXPECT_FLOAT_EQ(row(0).panel->getPositionY(), 8);
  EXPECT_FLOAT_EQ(row(1).panel->getPositionY(), 38);
  EXPECT_EQ(row(0).link->getString(), taskTitle(30001) + "（2/5）");
  EXPECT_EQ(row(0).title->getTextColor(), rgb(255, 255, 0));
  EXPECT_EQ(row(0).link->getTextColor(), rgb(0, 255, 234));
  EXPECT_EQ(row(1).link->getString(), stageName(1, 0));
  const auto* first = row(0).panel.get();

  // The task is done: the main line takes the first row, centred, in its colours.
  tasks(Json::array({taskRec(30001, TASK_STATE_UNGETENC)}));
  // A different event from the one above, so both are seen to refresh the bar. The reused row last
  // showed the daily entry, so its position and both colours must be set anew along with its text.
  ObjNotificationM->postEvent(TASK_PASSTODAY_UPDATE);
  ASSERT_EQ(b.rowsShown(), 1u);
  EXPECT_EQ(row(0).panel.get(), first);  // pooled rows are reused
  EXPECT_FLOAT_EQ(row(0).panel->getPositionY(), 24);
  EXPECT_EQ(row(0).link->getString(), stageName(1, 0));
  EXPECT_EQ(row(0).title->getTextColor(), rgb(255, 190, 30));
  EXPECT_EQ(row(0).link->getTextColor(), rgb(0, 255, 0));
  // The spare row has to leave the panel; if it were merely hidden, two children would remain.
  EXPECT_EQ(b.entriesPanel()->getChildren().size(), 1u);
  EXPECT_TRUE(b.isVisible());
}

TEST_F(CityShortcuts, ALongLinkStretchesTheOpenFaceAndAShortOneBringsItBackToOne) {
  // Must come before the bar is built, so that its labels are measured at the double width.
  director->setTextService(std::make_unique<WideText>());
  auto& b = makeBar();
  ASSERT_EQ(b.rowsShown(), 1u);
  // The row holds both texts whole and ends short of the fold button and its
  // strip, which stretch with the face: a finger on either reaches only it.
  auto rowStandsClear = [&] {
    const float texts = row(0).title->getContentSize().width + row(0).link->getContentSize().width;
    EXPECT_GE(row(0).panel->getContentSize().width, texts);
    const engine::Rect r = orv::test::worldBox(*row(0).panel);
    for (const engine::Node* fold : {static_cast<const engine::Node*>(b.foldButton()),
                                     static_cast<const engine::Node*>(b.openFace()->getChildByName("foldStrip"))}) {
      if (!fold) {
        // ASSERT cannot be used here: it returns without a value, and this lambda returns a float.
        ADD_FAILURE() << "the open face lacks its fold";
        continue;
      }
      EXPECT_FALSE(orv::test::boxesOverlap(r, orv::test::worldBox(*fold))) << fold->getName();
    }
    return texts;
  };
  const float longTexts = rowStandsClear();
  // Guards the case itself: with texts plus 15 below 255 the face would stay at 1. Texts of 300
  // give 315 / 255, about 1.24, and the stretch must be larger than that.
  ASSERT_GT(longTexts + 15, 255);
  EXPECT_GT(b.stretch(), (longTexts + 15) / 255);
  EXPECT_FLOAT_EQ(b.openFace()->getScaleX(), b.stretch());

  // Moves the main line from (1, 0) to (1, 1), whose name fits even at double width. The same bar
  // must then return to exactly 1 and not keep its earlier stretch.
  orv::test::setCampaign(1);
  ObjNotificationM->postEvent(INSTANCE_UPDATA);
  ASSERT_EQ(row(0).link->getString(), stageName(1, 1));
  ASSERT_LT(rowStandsClear() + 15, 255);
  EXPECT_FLOAT_EQ(b.stretch(), 1);
  EXPECT_FLOAT_EQ(b.openFace()->getScaleX(), 1);
  // The underline follows the link's width.
  auto* line = row(0).link->getChildByName("underline");
  ASSERT_TRUE(line);
  EXPECT_FLOAT_EQ(line->getContentSize().width, row(0).link->getContentSize().width);
}

TEST_F(CityShortcuts, FoldingAndUnfoldingSwapTheFacesWithTheOvershoot) {
  auto& b = makeBar();
  // The fold button stands centred on the strip that takes its touch; the
  // unfold button on the closed face's middle line, near its left end.
  engine::Node* strip = b.openFace()->getChildByName("foldStrip");
  ASSERT_NE(strip, nullptr);
  const engine::Vec2 fold = orv::test::boxCentre(orv::test::worldBox(*b.foldButton()));
  EXPECT_NEAR(fold.x, orv::test::boxCentre(orv::test::worldBox(*strip)).x, 0.5f);
  EXPECT_NEAR(fold.y, orv::test::boxCentre(orv::test::worldBox(*strip)).y, 0.5f);
  engine::Node* unfold = b.closedFace()->getChildByName("unfoldButton");
  ASSERT_NE(unfold, nullptr);
  const engine::Rect closed = orv::test::worldBox(*b.closedFace());
  const engine::Vec2 at = orv::test::boxCentre(orv::test::worldBox(*unfold));
  EXPECT_NEAR(at.x, closed.minX() + 25, 0.5f);
  EXPECT_NEAR(at.y, orv::test::boxCentre(closed).y, 0.5f);
  // Folding hides the entries and shows the closed face at once, while the open face takes up to
  // 0.2 s to shrink to 0 and disappear.
  b.toggle(0);
  EXPECT_FALSE(b.entriesPanel()->isVisible());
  EXPECT_TRUE(b.closedFace()->isVisible());
  runFor(0.2);
  EXPECT_FALSE(b.openFace()->isVisible());
  EXPECT_FLOAT_EQ(b.openFace()->getScaleX(), 0);

  // Unfolding takes longer: at 0.2 s the scale is about 1.1 and by 0.35 s it has settled on 1. The
  // fold button is hidden from the start and the entries are still hidden at the overshoot; both
  // are back at the end.
  b.toggle(1);
  EXPECT_FALSE(b.closedFace()->isVisible());
  EXPECT_FALSE(b.foldButton()->isVisible());
  runFor(0.2);
  EXPECT_NEAR(b.openFace()->getScaleX(), 1.1f, 0.04f);  // past the stretch, then back
  EXPECT_FALSE(b.entriesPanel()->isVisible());
  runFor(0.15);
  EXPECT_FLOAT_EQ(b.openFace()->getScaleX(), 1);
  EXPECT_TRUE(b.foldButton()->isVisible());
  EXPECT_TRUE(b.entriesPanel()->isVisible());
}

TEST_F(CityShortcuts, WithEveryNormalStageClearedBothShowTheNextEliteStageAndRecordItWithSubStageZero) {
  const auto [id, sid] = lastNormal();
  orv::test::setCampaign(id, sid);
  // The result is present but its id is empty, which means that no normal stage is left. This is
  // the state in which the elite stage is offered.
  ASSERT_TRUE(InsM->getNextNormalIns());
  ASSERT_FALSE(InsM->getNextNormalIns()->id);
  ASSERT_NO_FATAL_FAILURE(openCity());
  auto& b = makeBar();
  ASSERT_TRUE(b.mainLine());
  EXPECT_EQ(b.mainLine()->content, stageName(ELITE_BASE_ID + 1, 0));
  entry = TaskMainLineUI::mountOn(*city->getLayer(), director->getVisibleSize().height);
  EXPECT_EQ(entry->stageLabel()->getString(), stageName(ELITE_BASE_ID + 1, 0));

  b.tapRow(0);
  EXPECT_EQ(InsM->getInstp(), std::make_pair(ELITE_BASE_ID + 1, 0));
  // Resets the record, so that the check after the plate's tap cannot pass on the value the bar's
  // tap left there.
  InsM->setInstp(1, 0);
  entry->simulateTouch(engine::ui::TouchEventType::Began);
  entry->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(InsM->getInstp(), std::make_pair(ELITE_BASE_ID + 1, 0));
}

TEST_F(CityShortcuts, TheMainLinePlateStandsAtItsPlaceFollowsTheCampaignAndHidesForGoodWithoutAStage) {
  ASSERT_NO_FATAL_FAILURE(openCity());
  const engine::Size screen = director->getVisibleSize();
  entry = TaskMainLineUI::mountOn(*city->getLayer(), screen.height);
  // Measured from the top: on a screen 640 high the plate stands at 450, and with the anchor at
  // (0, 0.5) that is its middle line.
  EXPECT_FLOAT_EQ(entry->getPositionY(), screen.height - 190);
  EXPECT_FLOAT_EQ(entry->getAnchorPoint().x, 0);
  EXPECT_FLOAT_EQ(entry->getAnchorPoint().y, 0.5f);
  EXPECT_EQ(entry->titleLabel()->getString(), getLangTxt("主线") + ": ");
  EXPECT_FLOAT_EQ(entry->titleLabel()->getPositionX(), 10);
  // The stage name begins where the title ends, so a title 60 wide puts it at 70.
  EXPECT_FLOAT_EQ(entry->stageLabel()->getPositionX(), 10 + entry->titleLabel()->getContentSize().width);
  EXPECT_EQ(entry->stageLabel()->getString(), stageName(1, 0));

  orv::test::setCampaign(2);
  ObjNotificationM->postEvent(INSTANCE_UPDATA);
  const auto next = InsM->getNextNormalIns();
  ASSERT_TRUE(next && next->id);
  EXPECT_EQ(entry->stageLabel()->getString(), stageName(*next->id, next->subStage));
  entry->onClick();
  EXPECT_EQ(InsM->getInstp(), std::make_pair(*next->id, next->subStage));

  // After removeListen the plate hears no more.
  entry->removeListen();
  EXPECT_FALSE(entry->listening());
  // The campaign moves on and the event is posted, yet the label must keep the stage it showed
  // before.
  orv::test::setCampaign(3);
  ObjNotificationM->postEvent(INSTANCE_UPDATA);
  EXPECT_EQ(entry->stageLabel()->getString(), stageName(*next->id, next->subStage));

  // No campaign left to show: hidden, and it stays so.
  InsM->clear();
  entry->refresh();
  EXPECT_FALSE(entry->isVisible());
  orv::test::setCampaign(2);
  // The campaign is back, but refresh must not show the plate again: hiding works one way.
  entry->refresh();
  EXPECT_FALSE(entry->isVisible());
}

// The crawl's road: the daily entry opens the chapter map, its next stage
// opens the battle preparation, the preparation's back returns to the map,
// and the entry is tapped again. The city stays beneath every map, and the
// map's back shows it again.
TEST_F(CityShortcuts, TheDailyEntrysChapterMapOpensOverTheCityTwiceAndBackReturnsToIt) {
  constexpr const char* kReady = "UIBattleReadyControllerNew";
  orv::test::setCampaign(2);
  tasks(Json::array({taskRec(30001, TASK_STATE_UNFINISH)}));
  ASSERT_NO_FATAL_FAILURE(openCity());
  bar = ShortcutUI::mountOn(*city->getLayer(), director->getVisibleSize().height, 0, false);
  runFor(0.5);
  ASSERT_TRUE(bar->dailyLine());
  auto cityStands = [&] {
    // Two separate conditions: the city is still registered under its name, and its layer still
    // hangs in the scene.
    return ScenesM->screenOf(city->getRealName()) == city && city->getLayer()->getParent() == scene.get();
  };
  auto openMap = [&]() -> std::shared_ptr<UIChptSelectController> {
    bar->tapRow(0);
    auto ui = screenGlobals().UIChptSelectUIC.lock();
    if (!ui) return nullptr;
    EXPECT_TRUE(ui->getLayer() != city->getLayer()) << "the map shares the city's layer";
    auto map = std::dynamic_pointer_cast<UIChptSelectController>(ui->controllerPtr());
    // The map may need several frames to be ready; the loop allows 200 and stops as soon as
    // checkSyncCom holds. A failed cast leaves map null, which is tested before each use.
    for (int i = 0; map && i < 200 && !map->checkSyncCom(); ++i) frame();
    EXPECT_TRUE(map && map->checkSyncCom());
    return map;
  };

  auto first = openMap();
  ASSERT_TRUE(first);
  EXPECT_TRUE(cityStands());
  auto& pages = *first->normal();
  auto next = first->inst().find(pages.nextId());
  ASSERT_NE(next, first->inst().end());
  // Checked before operator[] is used below, which would insert an empty entry for a missing sub
  // stage.
  ASSERT_TRUE(next->second.count(pages.nextSid()));
  auto* stage = next->second[pages.nextSid()]->inst();
  stage->simulateTouch(engine::ui::TouchEventType::Began);
  stage->simulateTouch(engine::ui::TouchEventType::Ended);
  // The tap takes effect after the press time, so the frames run a little past it before the
  // preparation is looked for.
  runFor(chapterInstView::kPressTime + 0.05);
  ASSERT_EQ(ScenesM->realNamesOf(kReady).size(), 1u);
  ScenesM->destroyCCSUI(ScenesM->realNamesOf(kReady).front(), true);  // as its back button does
  runFor(0.1);

  auto second = openMap();
  ASSERT_TRUE(second);
  EXPECT_TRUE(cityStands());
  // The second opening must not leave the first map stacked beneath it.
  EXPECT_EQ(ScenesM->realNamesOf("uiChptSelect").size(), 1u);
  second->event()->backEvent();
  runFor(0.1);
  EXPECT_TRUE(ScenesM->realNamesOf("uiChptSelect").empty());
  ASSERT_TRUE(cityStands());
  EXPECT_EQ(ScenesM->activityLayer(), city->getLayer());
}

}  // namespace
}  // namespace orv::app::models_test
