// The chapter map as the player meets it, headless: how its parameters pick
// the mode and chapter, how the first page builds and pages turn, what the
// mode boxes and stage taps do, how results and level rises redraw it, the
// unlock pop-ups after a first clear, and what a closed map still gets.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/CoreServices.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/devworld/ShotKeeper.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/models/task/TaskM.h"
#include "app/props/buildopenprop.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableFile.h"
#include "app/props/instancechapterprop.h"
#include "app/props/instanceprop.h"
#include "app/uikit/KitTestSupport.h"
#include "app/uitab/ChptSelect/UIChptSelectController.h"
#include "app/uitab/ChptSelect/chapterEvent.h"
#include "app/uitab/ChptSelect/chapterInstView.h"
#include "app/uitab/ChptSelect/chapterParts.h"
#include "app/uitab/ChptSelect/uiStarBoxController.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/SyncLoadPanel.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/openFuncPanel/openFuncPanel.h"
#include "app/uitab/task/UITaskController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Text.h"
#include "support/CampaignProgress.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
using ::orv::test::setCampaign;
using ::orv::test::winStage;
// Added to a stage or chapter id to name its elite counterpart: elite stage 3 is E + 3 and elite
// chapter 2 is E + 2. Elite ids start at E + 1, which is why nodesOf can tell the two kinds apart
// with id > E.
constexpr int E = ELITE_BASE_ID;
constexpr const char* kReadyName = "UIBattleReadyControllerNew";

// A shipped table with some cells changed, standing in while it lives.
template <class T>
class EditedTable {
 public:
  // The edited rows are dumped to text and go back through T::load, so a changed table has to
  // satisfy the same loader as an unchanged one. EXPECT is used because gtest's ASSERT macros
  // return from the function and cannot stand in a constructor.
  EditedTable(const char* name, const std::function<void(Json& rows, const Json& columns)>& edit) {
    auto text = props::readTableFile(std::string("res/props/") + name + ".json");
    EXPECT_TRUE(text.text);
    Json file = Json::parse(*text.text);
    edit(file["rows"], file["columns"]);
    auto loaded = T::load(file.dump(), std::string(name) + ".json");
    EXPECT_TRUE(loaded.ok());
    table_ = std::move(loaded.table);
    use_.emplace(*table_);
  }
  // Edits find their cell by column name, so moving a column in the shipped table does not break
  // them. An unknown name marks the test as failed and still returns 0, because the callers need
  // an index.
  static size_t column(const Json& columns, const char* name) {
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i]["name"] == name) return i;
    ADD_FAILURE() << name;
    return 0;
  }

 private:
  std::optional<T> table_;
  std::optional<props::ScopedTableStandIn<T>> use_;
};

// Chapter 3 not yet released by the server.
struct ChapterThreeClosed : EditedTable<props::InstanceProp> {
  // One row is enough: stage 15 with sub-stage 0 is where chapter 3 begins, and closing it caps
  // the campaign at stage 14, the end of chapter 2.
  ChapterThreeClosed()
      : EditedTable("instanceprop", [](Json& rows, const Json& cols) {
          const size_t flag = column(cols, "OpenFlag");
          for (auto& r : rows)
            if (r[0] == 15 && r[1] == 0) r[flag] = Json::array({0});
        }) {}
};

// Chapters from 3 on open at team level 30.
struct ChapterThreeAtLevel30 : EditedTable<props::InstanceChapterProp> {
  // Chapters 1 and 2 keep their shipped levels, so a player at level 20 who has won stage 14
  // stands before a chapter that is due but not yet reachable.
  ChapterThreeAtLevel30()
      : EditedTable("instancechapterprop", [](Json& rows, const Json& cols) {
          const size_t lvl = column(cols, "OpenLvl");
          for (auto& r : rows)
            if (r[0].get<int>() >= 3) r[lvl] = 30;
        }) {}
};

// Common ground for the map tests. A test sets the progress with setCampaign first, then opens the
// map, since the opening mode, page and arrow are worked out from that progress. Tests that open
// several maps close one with destroyCCSUI before the next, so that the new parameters meet a
// newly built map.
class ChapterMap : public ModelsFixture {
 protected:
  // Level 60 keeps team level out of the way of the campaign cases. Tests about a level gate call
  // level() again with a lower number before they open the map.
  ChapterMap() { level(60); }
  // The global handle to the open map outlives a test, so it is cleared here and the next test
  // starts with none recorded.
  ~ChapterMap() override { screenGlobals().UIChptSelectUIC.reset(); }
  void level(int lvl) { Player->init(Json{{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", lvl}}); }

  // Leaves the map still loading, which the tests of the first frames and of early input rely on.
  // Both handles are kept in the fixture until the next open. On failure map is null and the test
  // is marked failed, but not stopped.
  UIChptSelectController* open(const Json& params = nullptr) {
    ui = MenuM->clickInstance(nullptr, params);
    EXPECT_TRUE(ui);
    map = ui ? std::dynamic_pointer_cast<UIChptSelectController>(ui->controllerPtr()) : nullptr;
    return map.get();
  }
  // Frames until both sides are ready (a bounded wait).
  void ready() {
    // At most 200 frames, so a load that never completes fails here and does not hang the run. The
    // ASSERT below needs a void function, hence a helper separate from openReady.
    for (int i = 0; i < 200 && !map->checkSyncCom(); ++i) frame();
    ASSERT_TRUE(map->checkSyncCom());
  }
  UIChptSelectController* openReady(const Json& params = nullptr) {
    open(params);
    ready();
    return map.get();
  }
  chapterPages& nor() { return *map->normal(); }
  chapterPages& hero() { return *map->hero(); }
  // Looks a node up by stage and sub-stage, where sid 0 is the main stage. The result is null when
  // its page has not been built. count is asked before the subscript so that a mere lookup does
  // not add an empty entry to the map under test.
  chapterInstView* node(int id, int sid = 0) {
    auto it = map->inst().find(id);
    if (it == map->inst().end() || !it->second.count(sid)) return nullptr;
    return it->second[sid].get();
  }
  int nodesOf(bool elite) {
    int n = 0;
    for (auto& [id, bySid] : map->inst())
      if ((id > E) == elite) n += static_cast<int>(bySid.size());
    return n;
  }
  bool prepOpen() const { return !ScenesM->realNamesOf(kReadyName).empty(); }
  // The text of the newest toast on the scene, if one shows.
  std::optional<std::string> toast() {
    std::optional<std::string> found;
    // The walk does not stop at the first match: a later toast in child order overwrites found.
    // The inner walk is needed because the text may sit at any depth under the toast's node.
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
      if (n.getName() == kToastName) {
        std::function<void(engine::Node&)> text = [&](engine::Node& t) {
          if (auto* s = dynamic_cast<engine::ui::Text*>(&t)) found = s->getString();
          for (auto& c : t.getChildren()) text(*c);
        };
        text(n);
      }
      for (auto& c : n.getChildren()) walk(*c);
    };
    walk(*scene);
    return found;
  }
  // Two seconds let the toast of an earlier case leave the scene, so that toast() reads what the
  // current case caused, including the cases that expect none.
  void clearToasts() { runFor(2); }
  // A release on the widget as the finger does it.
  static void release(engine::ui::Widget& w) {
    w.simulateTouch(engine::ui::TouchEventType::Began);
    w.simulateTouch(engine::ui::TouchEventType::Ended);
  }
  // A level pressed, then held on until its press has played out.
  void pressLevel(chapterInstView& n) {
    release(*n.inst());
    runFor(chapterInstView::kPressTime + 0.05);
  }
  // A finger across the touch layer, along the top of the page where no node stands.
  void swipe(chapterPages& pages, float dx) {
    const engine::Vec2 a = pages.touchLayer()->convertToWorldSpace({455, 472});
    touch(engine::TouchPhase::Began, a.x, a.y);
    touch(engine::TouchPhase::Moved, a.x + dx / 2, a.y);
    touch(engine::TouchPhase::Ended, a.x + dx, a.y);
    runFor(0.5);
  }
  void press(const std::shared_ptr<engine::ui::Widget>& button) {
    release(*button);
    runFor(0.5);
  }

  UIControlPtr ui;
  std::shared_ptr<UIChptSelectController> map;
};

// Stages come seven to a chapter here, so progress at stage 30 means chapter 5 and elite progress
// at 10 means elite chapter 2. A stage id beats a chapter id, an unreachable chapter 9 falls back
// to the chapter in progress, and elite parameters while elite is locked fall back to normal mode
// with a toast and no finger.
TEST_F(ChapterMap, TheParametersPickTheModeTheChapterAndTheFinger) {
  struct Case {
    const char* what;
    int normal, elite;
    Json params;
    ChapterMode mode;
    // Counted from 1, like firstLoadID, aimedBox and pageFilled. getCurPage counts from 0, so
    // chapter 5 is expected there as page 4.
    int firstPage;
    std::optional<std::pair<int, int>> finger;
    std::optional<std::string> toast;
  } cases[] = {
      {"an elite stage", 30, 10, {{"ID", E + 3}}, ChapterMode::Hero, 1, std::pair{E + 3, 0}, std::nullopt},
      {"an elite chapter", 30, 10, {{"chapID", E + 2}}, ChapterMode::Hero, 2, std::nullopt, std::nullopt},
      {"a normal chapter", 30, 10, {{"chapID", 3}}, ChapterMode::Normal, 3, std::nullopt, std::nullopt},
      {"normal at its progress", 30, 10, {{"isHero", false}}, ChapterMode::Normal, 5, std::nullopt, std::nullopt},
      {"a stage before a chapter", 30, 10, {{"ID", 5}, {"chapID", E + 2}}, ChapterMode::Normal, 1, std::pair{5, 0},
       std::nullopt},
      {"a chapter beyond the reachable ones", 30, 10, {{"chapID", 9}}, ChapterMode::Normal, 5, std::nullopt,
       std::nullopt},
      {"elite while it is locked", 6, 0, {{"isHero", true}}, ChapterMode::Normal, 1, std::nullopt, getLangTxt("英雄本未开放")},
      {"elite stage while locked", 6, 0, {{"ID", E + 1}}, ChapterMode::Normal, 1, std::nullopt, getLangTxt("英雄本未开放")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearToasts();
    setCampaign(c.normal, 0, c.elite);
    openReady(c.params);
    EXPECT_EQ(map->openingMode(), c.mode);
    chapterPages& shown = *map->pagesOf(c.mode);
    // The two panels are checked as a pair: the opening mode's is enabled and the other one is
    // not, so the modes never take input together once the map has opened.
    EXPECT_TRUE(shown.widgets().panel->isEnabled());
    EXPECT_FALSE(map->pagesOf(c.mode == ChapterMode::Hero ? ChapterMode::Normal : ChapterMode::Hero)
                     ->widgets()
                     .panel->isEnabled());
    EXPECT_EQ(shown.firstLoadID(), c.firstPage);
    EXPECT_EQ(map->aimedBox().first, c.firstPage);
    EXPECT_EQ(shown.getCurPage(), c.firstPage - 1);
    EXPECT_TRUE(shown.pageFilled(c.firstPage));
    EXPECT_EQ(map->finger() != nullptr, c.finger.has_value());
    if (c.finger) {
      // The finger points at a stage, so that stage's node has to exist as soon as the map is
      // ready, which means the first page built must be the one holding it.
      EXPECT_TRUE(node(c.finger->first, c.finger->second));
    }
    EXPECT_EQ(toast(), c.toast);
    // Closes this case's map, so the next pass opens a new one and reads its own parameters.
    ScenesM->destroyCCSUI(ui->getRealName());
  }
}

TEST_F(ChapterMap, TheFirstPageBuildsFourNodesAFrameUnderTheVeilAndTheEliteOneAFrame) {
  setCampaign(7);
  open();
  std::vector<int> normal, elite;
  bool veiled = true;
  // Counts are taken after a frame and only while that mode's first load is unfinished. The frame
  // that completes the normal page is therefore not recorded: the list ends at 19 although the
  // page holds 21 nodes.
  for (int i = 0; i < 40 && !map->checkSyncCom(); ++i) {
    frame();
    if (!nor().prevLoadCom()) {
      normal.push_back(nodesOf(false));
      bool found = false;
      for (auto& c : scene->getChildren()) found = found || dynamic_cast<SyncLoadPanel*>(c.get());
      // Folded with and, so a single loading frame without the veil is enough to fail the test.
      veiled = veiled && found;
    }
    if (!hero().prevLoadCom()) elite.push_back(nodesOf(true));
  }
  ASSERT_TRUE(map->checkSyncCom());
  EXPECT_TRUE(veiled);
  EXPECT_EQ(normal, (std::vector<int>{3, 7, 11, 15, 19}));
  // Without this an empty list would pass the loop below, which checks steps between neighbours
  // and has nothing to compare when there are none. The starting count is left open; what matters
  // is that each frame adds one node.
  ASSERT_FALSE(elite.empty());
  for (size_t i = 1; i < elite.size(); ++i) EXPECT_EQ(elite[i], elite[i - 1] + 1);
  EXPECT_EQ(nodesOf(false), 21);
  EXPECT_EQ(nodesOf(true), 21);
  for (auto& c : scene->getChildren()) EXPECT_FALSE(dynamic_cast<SyncLoadPanel*>(c.get()));
  // The new player's arrow over stage 8, the next one.
  ASSERT_TRUE(nor().arrow());
  EXPECT_TRUE(nor().arrow()->isVisible());
  EXPECT_EQ(nor().arrow()->target(), (std::pair{8, 0}));
}

// The cases run on from one another, starting at page 0. A drag of -149 stays, -150 goes to page
// 1, and -300 goes to page 2, one page for twice the distance. Then 149 stays, 150 goes back to 1,
// 400 to 0, and a last 150 finds no page before the first.
TEST_F(ChapterMap, ASwipeTurnsAPageFrom150UnitsOn) {
  // Stage 16 lies in chapter 3, which gives three pages to turn, while chapID 1 starts the map on
  // the first of them.
  setCampaign(16);
  openReady({{"chapID", 1}});
  struct Case {
    float dx;
    int page;
  } cases[] = {{-149, 0}, {-150, 1}, {-300, 2}, {149, 2}, {150, 1}, {400, 0}, {150, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    swipe(nor(), c.dx);
    EXPECT_EQ(nor().getCurPage(), c.page);
  }
  // The pages turned to filled as they came, and the arrow followed the next stage's.
  EXPECT_TRUE(nor().pageFilled(3));
  // The cases end on page 0, so two turns bring the view back to chapter 3, where the next stage
  // is and where the arrow has to show again.
  swipe(nor(), -150);
  swipe(nor(), -150);
  EXPECT_TRUE(nor().arrow()->isVisible());
  EXPECT_EQ(nor().arrow()->target(), (std::pair{nor().nextId(), nor().nextSid()}));
}

// Stage 14 closes chapter 2, and the step to chapter 3 is refused for one of two reasons. If the
// chapter is not released, progress itself is capped at 2. If the level is too low, progress says
// 3 while the reachable chapters stay at 2. The toast tells the player which it is.
TEST_F(ChapterMap, TheNextButtonsToastsInBothLanguages) {
  struct Case {
    const char* what;
    const char* language;
    bool closedChapter;
    bool elite;
    const char* text;
  } cases[] = {
      {"a closed chapter", "cn", true, false, "后续关卡正在探索，尚未开放"},
      {"a closed chapter", "en", true, false, "The stages ahead are still being explored and are not open yet"},
      {"a level to reach", "cn", false, false, "战队等级到达30解锁第3章"},
      {"a level to reach", "en", false, false, "Squad Level reach 30 chapter 3 to unlock"},
      {"a level to reach, elite", "cn", false, true, "战队等级到达30解锁第3章"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + c.language);
    clearToasts();
    BuildConfig lang = config();
    // The language is changed on a copy of the configuration that applies for this pass of the
    // loop only, so a case cannot leak its language into the next.
    lang.ORVANE_LANGUAGE = c.language;
    ScopedBuildConfig use(lang);
    // The edit has to be in place before setCampaign and open, because both the progress and the
    // pages depend on it. Being declared inside the loop, it ends with the pass, after the map has
    // been closed.
    std::optional<ChapterThreeClosed> closed;
    std::optional<ChapterThreeAtLevel30> gated;
    if (c.closedChapter) closed.emplace();
    else gated.emplace();
    level(20);
    setCampaign(14, 0, c.elite ? 14 : 0);
    openReady(c.elite ? Json{{"isHero", true}} : Json());
    chapterPages& pages = c.elite ? hero() : nor();
    EXPECT_EQ(pages.getCurPage(), 1);
    // The button has to be enabled only in the closed-chapter cases, which press it. In the level
    // cases it may be off, and a swipe asks instead.
    ASSERT_TRUE(pages.widgets().nextBtn->isEnabled() || !c.closedChapter);
    if (c.closedChapter) {
      // Capped on chapter 2 with the arrow on its last stage.
      EXPECT_EQ(pages.progressChapter(), 2);
      EXPECT_EQ(pages.arrow()->target(), (std::pair{14, 0}));
      press(pages.widgets().nextBtn);
    } else {
      EXPECT_EQ(pages.progressChapter(), 3);
      EXPECT_EQ(pages.reachableChapters(), 2);
      swipe(pages, -200);  // the next button is off on the last page; the swipe asks alike
    }
    // Asking for a page that is refused leaves the view on index 1, which is chapter 2.
    EXPECT_EQ(pages.getCurPage(), 1);
    EXPECT_EQ(toast(), std::optional<std::string>(c.text));
    ScenesM->destroyCCSUI(ui->getRealName());
  }
}

TEST_F(ChapterMap, TheChapterTitleIsItsNumberAndTheTablesNameInThePlayersLanguage) {
  for (const char* language : {"cn", "en"}) {
    SCOPED_TRACE(language);
    BuildConfig lang = config();
    lang.ORVANE_LANGUAGE = language;
    ScopedBuildConfig use(lang);
    setCampaign(14, 0, 0);
    openReady(Json());
    chapterTitle* title = nor().title();
    ASSERT_NE(title, nullptr);
    // The expected name is read from the table and not written out here, so renaming a chapter in
    // the data does not break the test.
    const auto* row = props::instancechapterprop().getProp(title->chapter());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(title->num()->getString(), std::to_string(title->chapter()));
    EXPECT_EQ(title->nameText()->getString(), std::string(language) == "en" ? row->Name.en : row->Name.cn);
    EXPECT_TRUE(title->nameText()->isVisible());
    // A long name has to be brought down to the plate's fitting width; one unit of slack is
    // allowed on top.
    EXPECT_LE(title->nameText()->getContentSize().width, chapterTitle::kNameFitWidth + 1);
    ScenesM->destroyCCSUI(ui->getRealName());
  }
}

// Elite stage E + n is judged against normal stage n. With progress at (8, 1) stage 8 itself
// counts as won, so E + 8 opens although its sub-stages are still being played. With progress at
// 7, stage 8 is merely next and E + 8 is refused.
TEST_F(ChapterMap, AnEliteTapNeedsItsNormalStageWonUnlessTheCampaignIsCappedThere) {
  struct Case {
    const char* what;
    int normal, nsid, elite;
    int tap;
    bool capped;
    bool opens;
  } cases[] = {
      {"normal counterpart won", 8, 0, 2, E + 3, false, true},
      {"its sub-stages being played", 8, 1, 7, E + 8, false, true},
      {"its normal stage is next", 7, 0, 7, E + 8, false, false},
      {"capped at the end of the released chapters", 14, 0, 13, E + 14, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearToasts();
    std::optional<ChapterThreeClosed> closed;
    if (c.capped) closed.emplace();
    setCampaign(c.normal, c.nsid, c.elite);
    openReady({{"isHero", true}});
    // The tap is handed to the elite pages directly, without the press animation that pressLevel
    // waits for.
    hero().heroTap(c.tap, 0);
    runFor(0.2);
    EXPECT_EQ(prepOpen(), c.opens);
    // Freezing goes together with opening. A refused tap must leave the map unfrozen, since no
    // preparation screen will close later to release it.
    EXPECT_EQ(map->chapterToBattle()->frozen(), c.opens);
    if (c.opens) {
      EXPECT_EQ(InsM->getInstp(), (std::pair{c.tap, 0}));
    } else {
      EXPECT_EQ(toast(), std::optional<std::string>(getLangTxt("挑战需要当前普通本过关")));
    }
    ScenesM->destroyCCSUI(ui->getRealName());
  }
}

TEST_F(ChapterMap, ResultsRedrawStarsMoveTheArrowAndAddTheNextChapter) {
  // A re-win of an older stage redraws its stars only.
  setCampaign(3, 0, 0, {{1, 1}});
  openReady();
  const auto arrowBefore = nor().arrow()->target();
  winStage(1, 0, 3);
  EXPECT_EQ(node(1)->look(), chapterInstView::Look::Won);
  EXPECT_EQ(nor().arrow()->target(), arrowBefore);
  int stars = 0;
  for (int i = 1; i <= 3; ++i) stars += node(1)->star(i)->isVisible() ? 1 : 0;
  EXPECT_EQ(stars, 3);
  // The next stage won: its node is won, the arrow goes on to the one after.
  const int id = nor().nextId(), sid = nor().nextSid();
  winStage(id, sid, 2);
  EXPECT_NE(nor().arrow()->target(), (std::pair{id, sid}));
  EXPECT_EQ(nor().arrow()->target(), (std::pair{nor().nextId(), nor().nextSid()}));
  EXPECT_NE(node(id, sid)->look(), chapterInstView::Look::Next);
  EXPECT_EQ(node(nor().nextId(), nor().nextSid())->look(), chapterInstView::Look::Next);
  EXPECT_TRUE(nor().arrow()->isVisible());
  ScenesM->destroyCCSUI(ui->getRealName());

  // The last stage of chapter 1 won: chapter 2's page comes, filled, with a dot.
  setCampaign(6, 3);
  openReady();
  ASSERT_EQ(nor().nextId(), 7);
  EXPECT_EQ(nor().index()->dotCount(), 1);
  winStage(7, 0, 3);
  // Time for the view to turn to the new page. After it the dot index says 2 and getCurPage says 1
  // for the same chapter, as the first counts from 1 and the second from 0.
  runFor(0.5);
  EXPECT_EQ(nor().progressChapter(), 2);
  EXPECT_EQ(nor().pageCount(), 2);
  EXPECT_TRUE(nor().pageFilled(2));
  EXPECT_EQ(nor().index()->dotCount(), 2);
  EXPECT_EQ(nor().index()->selected(), 2);
  EXPECT_EQ(nor().getCurPage(), 1);
  EXPECT_EQ(map->aimedBox(), (std::pair<int, std::string>{2, "nor"}));
  EXPECT_TRUE(nor().arrow()->isVisible());
  EXPECT_EQ(nor().arrow()->target(), (std::pair{8, 0}));
  // An update without a sub-stage (a special line's) changes nothing.
  ObjNotificationM->postEvent(INSTANCE_UPDATA, EventData{{"id", TRIAL_START_INS_ID}});
  // Still 7 from the win above: the event's id was not taken over.
  EXPECT_EQ(map->nowClickID(), std::optional<int>(7));
}

TEST_F(ChapterMap, ALevelRiseAddsTheWaitingChapter) {
  ChapterThreeAtLevel30 gated;
  level(20);
  setCampaign(14);
  openReady();
  EXPECT_EQ(nor().pageCount(), 2);
  // The next stage is 15, on a page that does not exist yet, so the arrow has nowhere to stand and
  // stays hidden until the chapter is added.
  EXPECT_FALSE(nor().arrow()->isVisible());
  // The level goes onto Player before the event is posted. The event carries only the level before
  // the rise, so the map has to read the new one from Player.
  level(30);
  ObjNotificationM->postEvent(PLAYER_LEVEL_UP, EventData{{"orign", 20}});
  runFor(0.5);
  EXPECT_EQ(nor().pageCount(), 3);
  EXPECT_TRUE(nor().pageFilled(3));
  EXPECT_EQ(nor().getCurPage(), 2);
  EXPECT_TRUE(nor().arrow()->isVisible());
  EXPECT_EQ(nor().arrow()->target(), (std::pair{15, 0}));
}

// Unlock rows: 13 and 14 moved onto stage 7 before row 4, 15 onto (6, 0), 16 onto (6, 2).
struct UnlockRows : EditedTable<props::BuildOpenProp> {
  UnlockRows()
      : EditedTable("buildopenprop", [](Json& rows, const Json& cols) {
          const size_t iid = column(cols, "IID"), isid = column(cols, "ISID"), idx = column(cols, "EqualLvlIdx");
          for (auto& r : rows) {
            const int id = r[0].get<int>();
            if (id == 13 || id == 14) {
              r[iid] = 7;
              // The numbers run against the row ids on purpose: 14 gets 3 and 13 gets 8. The
              // expected sequence 14, 13, 4 can then come only from sorting by this column, not
              // from the order of the rows.
              r[idx] = id == 13 ? 8 : 3;
            }
            if (id == 15) r[iid] = 6;
            if (id == 16) {
              r[iid] = 6;
              r[isid] = 2;
            }
          }
        }) {}
};

TEST_F(ChapterMap, AFirstClearShowsItsUnlockPopupsOneAfterAnother) {
  UnlockRows rows;
  record({BUILD_FUNC_OPEN});
  // Returns the announced build ids in posting order and empties the record, so a second call
  // reports just what came after the first.
  auto builds = [&] {
    std::vector<int> out;
    for (auto& p : posted) out.push_back(p.payload["buildID"].get<int>());
    posted.clear();
    return out;
  };
  struct Case {
    const char* what;
    // The progress right before the win. (6, 3) followed by a win of stage 7 is a first clear; (7,
    // 0) followed by stage 3 is not, so no pop-up is due.
    int normal, nsid;
    std::pair<int, int> win;
    std::vector<int> popups;
  } cases[] = {
      {"stage 7's three rows by their order", 6, 3, {7, 0}, {14, 13, 4}},
      {"stage 6's main stage", 5, 3, {6, 0}, {15}},
      {"its first sub-stage repeats nothing", 6, 0, {6, 1}, {}},
      {"its second sub-stage announces its own", 6, 1, {6, 2}, {16}},
      {"an older stage won again", 7, 0, {3, 0}, {}},
      {"a battle-speed row", 4, 3, {5, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setCampaign(c.normal, c.nsid);
    openReady();
    winStage(c.win.first, c.win.second, 3);
    // Drops whatever the win itself posted, so the ids read next come from BATTLE_SUCCESS alone.
    posted.clear();
    ObjNotificationM->postEvent(BATTLE_SUCCESS);
    EXPECT_EQ(builds(), c.popups);
    // The pop-up already on screen is still counted: with three rows the count is 3 while the
    // first is showing, and it reaches 0 only after the last has been closed.
    EXPECT_EQ(map->popupsLeft(), c.popups.size());
    // One at a time: closing each shows the next.
    std::vector<openFuncPanel*> shown;
    for (size_t i = 0; i < c.popups.size(); ++i) {
      openFuncPanel* up = nullptr;
      for (auto& n : scene->getChildren())
        if (auto* p = dynamic_cast<openFuncPanel*>(n.get()); p && p->isShown()) {
          // Fails when a second shown pop-up is found in the same pass, which is how showing them
          // together would be noticed.
          EXPECT_FALSE(up);
          up = p;
        }
      ASSERT_TRUE(up);
      EXPECT_EQ(up->desc().BuildID, c.popups[i]);
      up->onClose();
      runFor(0.5);
    }
    EXPECT_EQ(map->popupsLeft(), 0u);
    // The same BATTLE_SUCCESS again: the record is no longer on its first challenge only for re-wins.
    ScenesM->destroyCCSUI(ui->getRealName());
  }
  // A re-win of the newest stage announces nothing.
  setCampaign(7, 0);
  openReady();
  winStage(7, 0, 3);
  posted.clear();
  ObjNotificationM->postEvent(BATTLE_SUCCESS);
  EXPECT_TRUE(builds().empty());
}

TEST_F(ChapterMap, SwitchingModesLocksTheOtherBoxFor07SecondsAndMovesTheMarkers) {
  // Chapter 1 full and unclaimed: the normal box's marker shows in elite mode.
  setCampaign(8);
  openReady();
  ASSERT_TRUE(InsM->checkIfBoxCanGetByType("nor"));
  auto& ev = *map->event();
  // The selected mode's box has no marker node at all at this point. Later, after switching there
  // and back, the node exists and is merely hidden, which is why the two checks differ.
  EXPECT_EQ(chapterEvent::markerOf(ev.norBtn()), nullptr);
  release(*ev.heroBtn());
  EXPECT_TRUE(hero().widgets().panel->isEnabled());
  // Both panels stay enabled while the switch plays, so the boxes have to refuse touches until it
  // is over.
  EXPECT_TRUE(nor().widgets().panel->isEnabled());
  EXPECT_FALSE(ev.norBtn()->isTouchEnabled());
  EXPECT_FALSE(ev.heroBtn()->isTouchEnabled());
  EXPECT_TRUE(ev.heroBtn()->isSelected());
  EXPECT_FALSE(ev.norBtn()->isSelected());
  ASSERT_TRUE(chapterEvent::markerOf(ev.norBtn()));
  EXPECT_TRUE(chapterEvent::markerOf(ev.norBtn())->isVisible());
  // The two waits bracket the 0.7 seconds: at 0.6 the old panel and the lock are still there, at
  // 0.8 both are gone.
  runFor(0.6);
  EXPECT_TRUE(nor().widgets().panel->isEnabled());
  EXPECT_FALSE(ev.norBtn()->isTouchEnabled());
  runFor(0.2);
  EXPECT_FALSE(nor().widgets().panel->isEnabled());
  EXPECT_TRUE(ev.norBtn()->isTouchEnabled());
  EXPECT_EQ(map->aimedBox().second, "hero");
  // And back: the elite box's marker is tested, the normal one's hidden.
  release(*ev.norBtn());
  EXPECT_FALSE(chapterEvent::markerOf(ev.norBtn())->isVisible());
  runFor(0.8);
  EXPECT_FALSE(hero().widgets().panel->isEnabled());
  EXPECT_EQ(map->aimedBox().second, "nor");
  ScenesM->destroyCCSUI(ui->getRealName());

  // Elite locked: the refusal's toast, the box selected for 1 s, the mode kept.
  clearToasts();
  // Stage 7 ends chapter 1 and is not won yet, which keeps elite mode locked.
  setCampaign(6);
  openReady();
  auto& locked = *map->event();
  release(*locked.heroBtn());
  EXPECT_EQ(toast(), std::optional<std::string>(getLangTxt("普通本通关第一章节后开放")));
  EXPECT_TRUE(locked.heroBtn()->isSelected());
  runFor(1.05);
  EXPECT_FALSE(locked.heroBtn()->isSelected());
  EXPECT_TRUE(nor().widgets().panel->isEnabled());
  EXPECT_FALSE(hero().widgets().panel->isEnabled());
}

TEST_F(ChapterMap, ModeBoxesDoNothingBeforeTheMapIsReady) {
  setCampaign(8);
  open();
  // The test means something only while the map is still loading, so a map that was ready at once
  // has to fail here.
  ASSERT_FALSE(map->checkSyncCom());
  release(*map->event()->heroBtn());
  // The second way into a mode switch: the posted event must be ignored before the map is ready,
  // just like the touch on the box.
  ObjNotificationM->postEvent(INSTANCE_SWITCH_MODEL, EventData{{"model", 2}, {"ctype", 2}});
  EXPECT_FALSE(hero().widgets().panel->isEnabled());
  EXPECT_FALSE(map->event()->heroBtn()->isSelected());
  EXPECT_EQ(map->aimedBox().second, "nor");
}

TEST_F(ChapterMap, AStageTapFreezesTheMapUntilThePreparationCloses) {
  setCampaign(3);
  openReady();
  runFor(0.2);  // the bars are on the layer
  auto bar = map->uiMainMenu.lock();
  ASSERT_TRUE(bar);
  auto& ev = *map->event();
  ASSERT_TRUE(node(nor().nextId(), nor().nextSid()));
  pressLevel(*node(nor().nextId(), nor().nextSid()));
  ASSERT_TRUE(prepOpen());
  // The preparation opens on the map's own layer. Closing that layer with the back button
  // therefore takes both screens away, as the end of this test checks.
  EXPECT_EQ(ScenesM->screenOf(ScenesM->realNamesOf(kReadyName).front())->getLayer(), ui->getLayer());
  for (engine::ui::Widget* w : {static_cast<engine::ui::Widget*>(ev.norBtn()), static_cast<engine::ui::Widget*>(ev.heroBtn()),
                                static_cast<engine::ui::Widget*>(ev.backBtn()), map->widget("ChptLabel_img"),
                                bar->getWidget(), nor().widgets().nextBtn.get(), nor().widgets().uponBtn.get()})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_FALSE(nor().touchLayer()->isTouchEnabled());
  EXPECT_FALSE(nor().widgets().border->isVisibleFlagSet());
  // The preparation's back button posts INSTANCE_SHOW_UI as it closes.
  ScenesM->destroyCCSUI(ScenesM->realNamesOf(kReadyName).front(), true);
  runFor(0.1);
  EXPECT_FALSE(map->chapterToBattle()->frozen());
  // The page-turn buttons are missing from this list because their state depends on the page
  // shown: in chapter 1 with no later page there is nothing to turn to.
  for (engine::ui::Widget* w : {static_cast<engine::ui::Widget*>(ev.norBtn()), static_cast<engine::ui::Widget*>(ev.heroBtn()),
                                static_cast<engine::ui::Widget*>(ev.backBtn()), map->widget("ChptLabel_img"),
                                bar->getWidget()})
    EXPECT_TRUE(w->isEnabled());
  // Releasing the freeze does not simply enable everything: the team button stays off.
  EXPECT_FALSE(ev.teamBtn()->isEnabled());
  EXPECT_TRUE(nor().touchLayer()->isTouchEnabled());
  EXPECT_TRUE(nor().widgets().border->isVisibleFlagSet());
  EXPECT_FALSE(ev.norBtn()->isTouchEnabled());  // the selected mode's box stays untouchable
  // The back button closes the map with everything on its layer.
  pressLevel(*node(nor().nextId(), nor().nextSid()));
  ASSERT_TRUE(prepOpen());
  ev.backEvent();
  runFor(0.1);
  EXPECT_FALSE(prepOpen());
  EXPECT_TRUE(screenGlobals().UIChptSelectUIC.expired());
  EXPECT_EQ(UIChptSelectController_objID(), 0);
}

TEST_F(ChapterMap, TheChaptersTitleStandsWholeUnderTheResourceBar) {
  setCampaign(3);
  openReady();
  runFor(2.5);  // the bars are in
  auto res = map->uiResMenu.lock();
  ASSERT_TRUE(res && res->getWidget());
  const engine::Rect bar = orv::test::worldBox(*res->getWidget());
  const engine::Rect plate = orv::test::worldBox(*map->widget("ChptLabel_img"));
  // The y axis points up, so the plate's top edge has to be at or below the bar's bottom edge,
  // with half a unit of slack.
  EXPECT_LE(plate.maxY(), bar.minY() + 0.5f);
}

TEST_F(ChapterMap, TheStarBoxStandsAboveTheChatBarWhereAFingerReachesIt) {
  // All of chapter 2 is won, which makes its star box claimable; the dialog at the end is opened
  // from that state.
  setCampaign(14);
  openReady({{"chapID", 2}});
  runFor(2.5);  // the bars are in
  auto chat = map->uiChatMenu.lock();
  ASSERT_TRUE(chat && chat->getWidget());
  ASSERT_EQ(map->starBox()->state(), uiStarBoxController::kClaimable);
  engine::ui::ImageView& box = *map->starBox()->box()->box();
  const engine::Size bar = chat->getWidget()->getContentSize();
  // The box's bottom edge is compared with the chat bar's top edge in world space, since the two
  // live under different parents.
  EXPECT_GE(box.convertToWorldSpace({0, 0}).y, chat->getWidget()->convertToWorldSpace({0, bar.height}).y - 0.5f);
  // Where the player puts the finger: the box's middle opens its dialog.
  tapNode(box);
  runFor(0.5);
  EXPECT_TRUE(map->starBox()->dialog());
}

// A task's go-to opens the map on the task screen's layer. A finger on the
// map, wherever it lands, reaches the map's controls or nothing: never the
// task screen's tabs, rows, row buttons or close hidden under it.
TEST_F(ChapterMap, OverTheTaskScreenNoTouchReachesTheTaskScreenBeneath) {
  using namespace luaDefine;
  // Progress in chapter 3 gives the map pages to turn, which the swipe needs in order to show that
  // the map does take touches itself.
  setCampaign(16);
  const Json records = Json::array({
      {{"TLineID", 10002}, {"TIdx", 1}, {"TState", TASK_STATE_UNFINISH}, {"TType", ETT_Ostrel}, {"TUpdateT", 0},
       {"TCond", {{"Num", 1}}}},
  });
  TaskM->init(Json{{"TaskNum", records.size()}, {"TaskInfo", records}});
  auto task = MenuM->clicTask();
  ASSERT_TRUE(task);
  auto* screen = dynamic_cast<UITaskController*>(task->getControler());
  ASSERT_TRUE(screen && screen->closeButton());
  ASSERT_EQ(screen->rowTasks().size(), 1u);
  // Kept as a string so the screen can be looked up after a tap. If a touch had reached the close
  // button, the lookup would find nothing.
  const std::string taskName = task->getRealName();
  ui = MenuM->clickInstance(task->getLayer(), {{"isTask", true}, {"chapID", 1}});
  map = ui ? std::dynamic_pointer_cast<UIChptSelectController>(ui->controllerPtr()) : nullptr;
  ASSERT_TRUE(map);
  ASSERT_EQ(ui->getLayer(), task->getLayer());
  ready();
  runFor(2.5);  // the bars are in

  // The map's own surface still turns its pages under the finger.
  swipe(nor(), -150);
  EXPECT_EQ(nor().getCurPage(), 1);

  auto* list = task->getWidget()->seekByName("ListView_Task");
  ASSERT_NE(list, nullptr);
  // Held, so that a tap that did reach the screen and rebuilt its rows
  // leaves the test nothing freed to read.
  std::vector<engine::NodePtr> beneath;
  // Starts at 2 because tab 1 is the selected one; a tap that reached it would change nothing and
  // go unnoticed.
  for (int k = 2; k <= UITaskController::kKinds; ++k) beneath.push_back(screen->tabButton(k)->ptr());
  for (const auto& item : list->getChildren()) {  // the list's rows and their buttons
    for (const auto& row : item->getChildren()) {
      beneath.push_back(row);
      if (auto* action = row->getChildByName("action")) beneath.push_back(action->ptr());
    }
  }
  beneath.push_back(screen->closeButton()->ptr());
  for (const engine::NodePtr& node : beneath) {
    ASSERT_NE(node, nullptr);
    SCOPED_TRACE(node->getName());
    tapNode(*node);
    runFor(0.5);
    // Three checks for three kinds of leak: a missing screen means the close button was reached,
    // another selected kind means a tab was, and a popup means a row or its button was.
    ASSERT_TRUE(ScenesM->screenOf(taskName));
    EXPECT_EQ(screen->selectedKind(), 1);
    EXPECT_EQ(screen->popup(), nullptr);
  }
}

TEST_F(ChapterMap, AClosedMapTakesNoLateLoadAndMissingPicturesStillFillThePages) {
  setCampaign(21, 0, 14);
  openReady({{"isHero", true}});
  // Every elite page fills in the background, the pictures missing or not.
  for (int i = 0; i < 60 && hero().filledPages() < hero().reachableChapters(); ++i) frame();
  EXPECT_EQ(hero().filledPages(), hero().reachableChapters());
  ScenesM->destroyCCSUI(ui->getRealName());

  // A map closed while its pages still load gets none of them.
  setCampaign(56, 0, 56);
  openReady({{"isHero", true}});
  // A second owner, because open() below replaces the fixture's handle and the closed map's page
  // count is read after that.
  auto closed = map;
  const int filled = closed->hero()->filledPages();
  ASSERT_LT(filled, closed->hero()->reachableChapters());
  ScenesM->destroyCCSUI(ui->getRealName());
  open();
  runFor(2);
  EXPECT_EQ(closed->hero()->filledPages(), filled);
  // The global id belongs to the new map: neither closing the old one nor its remaining loads may
  // clear or overwrite it.
  EXPECT_EQ(UIChptSelectController_objID(), map->objID());
}

TEST_F(ChapterMap, TheGoOfTheElitePopupOpensTheMapInEliteModeWhenNoneIsOpen) {
  setCampaign(8);
  auto popup = openFuncPanel::create();
  // The last value is what makes this the elite pop-up, and the go button picks the mode from it.
  // No map has been opened through the fixture, so its handles are empty and the map is fetched
  // from screenGlobals.
  popup->setDesc({"t", "d", 1, EBK_EliteInstance});
  scene->addChild(popup);
  popup->actionScale();
  runFor(0.3);
  popup->onGo();
  runFor(0.3);
  auto open = screenGlobals().UIChptSelectUIC.lock();
  ASSERT_TRUE(open);
  auto* opened = dynamic_cast<UIChptSelectController*>(open->getControler());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->openingMode(), ChapterMode::Hero);
}

// The map drawn headless through the software renderer, with real glyphs.
class ChapterMapShots : public ::orv::app::test::KitFixture {
 protected:
  ChapterMapShots() : KitFixture(engine::HeadlessOptions{true, 1136, 640}, "cn") {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    services = std::make_unique<CoreServices>(module);
    models = std::make_unique<GameModels>(addScreenModels);
    // A fixed server time, so that nothing drawn from the clock differs between runs.
    TimeEventM->syncSevTime(1767225600);
    Player->init(Json{{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}});
  }
  // Taken down in reverse of the set-up. The scene belongs to the base fixture and outlives the
  // members here, so its nodes are removed while the models and services they may use still exist.
  ~ChapterMapShots() override {
    screenGlobals().UIChptSelectUIC.reset();
    scene->removeAllChildren();
    models.reset();
    services.reset();
  }
  // Opens the map, lets both sides and the bars finish, and keeps the frame;
  // the number of colours over the mode's panel.
  size_t shoot(const Json& params, const char* name, ChapterMode mode) {
    auto ui = MenuM->clickInstance(nullptr, params);
    EXPECT_TRUE(ui);
    auto* map = ui ? dynamic_cast<UIChptSelectController*>(ui->getControler()) : nullptr;
    if (!map) return 0;
    for (int i = 0; i < 200 && !map->checkSyncCom(); ++i) frame();
    EXPECT_TRUE(map->checkSyncCom());
    runFor(2.5);
    frame();
    // Points into the open map, so the position is read and the picture kept before the screen is
    // destroyed below.
    const auto* panel = map->pagesOf(mode)->widgets().panel.get();
    const engine::Vec2 a = panel->convertToWorldSpace({0, 0});
    const size_t colours = shots.keep(name, engine::Rect(a.x, a.y, chapterPages::kLayerWidth, chapterPages::kLayerHeight));
    ScenesM->destroyCCSUI(ui->getRealName());
    return colours;
  }
  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  CQzNetModule module;
  std::unique_ptr<CoreServices> services;
  std::unique_ptr<GameModels> models;
  ShotKeeper shots{*director, "chapter-map-shots"};
};

TEST_F(ChapterMapShots, ANewPlayersChapterOneAMidCampaignPageAndEliteMode) {
  setCampaign(0);
  // The colour count stands for something having been drawn: an empty or plain panel stays at or
  // below 10. A map that failed to open returns 0 and fails the same check.
  EXPECT_GT(shoot(nullptr, "chapter_map_new_player.png", ChapterMode::Normal), 10u);
  setCampaign(30, 0, 10, {{29, 2}, {30, 1}});
  EXPECT_GT(shoot(nullptr, "chapter_map_mid_campaign.png", ChapterMode::Normal), 10u);
  EXPECT_GT(shoot({{"isHero", true}}, "chapter_map_elite.png", ChapterMode::Hero), 10u);
}

}  // namespace
}  // namespace orv::app::models_test
