// The damage statistics screen: rows per side on one scale per column, the
// enemy side ranked per column and capped at five, the count-up and what
// stops it, the fight tabs of a series, the titles, the back button and the
// screen router's entry; and its picture.
#include "BattleFixture.h"

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/uitab/common/CustomRadioButton.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/dpsResult/UIDpsResultController.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app::battlem_test {
namespace {

// The three values feed the three columns the tests select: damage is column 1, healing (tmTt)
// column 2 and damage taken (bearTt) column 3. Healing and taken default to 0, so a test names
// only the values it needs.
DpsItem dpsUnit(int id, double damage, double heal = 0, double taken = 0) {
  DpsItem i;
  i.id = id;
  i.damage = damage;
  i.tmTt = heal;
  i.bearTt = taken;
  return i;
}

// The result screen under the statistics.
class DpsHostScreen : public UIController {
 public:
  const char* className() const override { return "DpsHostScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

class DpsResult : public BattleFixture {
 protected:
  explicit DpsResult(engine::HeadlessOptions o = {}) : BattleFixture(o) {}
  // Puts the statistics on the layer of a freshly added host screen, so a test can close them and
  // still find the host. If the host cannot be added, a null layer is passed on, which is why
  // callers assert the returned controller before using it.
  std::shared_ptr<UIDpsResultController> openWith(const std::vector<SettleDps>& fights) {
    auto host = ScenesM->addCCSUI(std::make_shared<DpsHostScreen>(), "res/uitab/uiSweep/uiSweep.json", "host");
    layer = host ? host->getLayer() : nullptr;
    return UIDpsResultController::open(layer, fights);
  }
  static DpsData sevenEnemies() {
    DpsData d;
    // The own side is listed as 3, 1, 2, which is neither id order nor damage order, so a screen
    // that sorted this side would fail the order checks.
    d.role = {dpsUnit(3, 300.17, 0, 50), dpsUnit(1, 1001, 40, 10), dpsUnit(2, 7, 900, 0)};
    // Damage ranks 10007 > 10006 > ... ; healing ranks 10001 first.
    for (int i = 1; i <= 7; ++i) d.enemy.push_back(dpsUnit(10000 + i, 100.0 * i, i == 1 ? 5000 : 10.0 * i, 1));
    return d;
  }
  static std::vector<int> enemyIds(const UIDpsResultController& s) {
    std::vector<int> out;
    for (const auto& r : s.enemyRows()) out.push_back(r->icon().shownId());
    return out;
  }
  // Reads the label text and not the underlying record, so a count-up that is still running shows
  // up here as an intermediate number.
  static std::vector<std::string> numbers(const std::vector<std::shared_ptr<dpsHeroObj>>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r->number().getString());
    return out;
  }
  ScreenLayerPtr layer;
};

TEST_F(DpsResult, SevenEnemiesShowTheFiveLargestPerColumnAndTheOwnSideKeepsItsOrder) {
  auto s = openWith({{sevenEnemies(), "", ""}});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->ourRows().size(), 3u);
  ASSERT_EQ(s->enemyRows().size(), 5u);
  EXPECT_EQ(enemyIds(*s), (std::vector<int>{10007, 10006, 10005, 10004, 10003}));
  // One scale serves both sides of a column: the largest damage is the own hero's 1001, above the
  // best enemy's 700. Index 0 belongs to column 1.
  EXPECT_EQ(s->scales()[0], 1001);
  runFor(1.0);
  // Totals show rounded up; bars on the column's common scale.
  EXPECT_EQ(numbers(s->ourRows()), (std::vector<std::string>{"301", "1001", "7"}));
  EXPECT_FLOAT_EQ(s->ourRows()[1]->bar().getPercent(), 100);
  EXPECT_FLOAT_EQ(s->ourRows()[0]->bar().getPercent(), 29);  // floor(300.17 / 1001 x 100)
  EXPECT_EQ(s->children()->ourTitle()->getString(), getLangTxt("我方输出伤害"));

  // The enemies are ranked anew from all seven, not just the five on show: 10001 heals 5000 and
  // comes in first, followed by 70, 60, 50 and 40, while 10003 drops out with 30.
  s->selectColumn(2);
  EXPECT_EQ(s->column(), 2);
  EXPECT_EQ(enemyIds(*s), (std::vector<int>{10001, 10007, 10006, 10005, 10004}));
  // No frame runs between the switch and this check, so the numbers must be final as soon as the
  // column changes.
  EXPECT_EQ(numbers(s->ourRows()), (std::vector<std::string>{"0", "40", "900"}));
  EXPECT_EQ(numbers(s->enemyRows())[0], "5000");
  EXPECT_EQ(s->children()->enemyTitle()->getString(), getLangTxt("敌方治疗数据"));
  EXPECT_TRUE(s->children()->box(2)->isSelected());
  EXPECT_FALSE(s->children()->box(2)->isTouchEnabled());
  EXPECT_TRUE(s->children()->box(1)->isTouchEnabled());
}

TEST_F(DpsResult, EachRowsLevelBadgeAndStarsSitOnItsOwnPortrait) {
  auto s = openWith({{sevenEnemies(), "", ""}});
  ASSERT_TRUE(s);
  // Whole within the portrait's square: on its own row, off its neighbours.
  auto within = [](const engine::Node& part, const engine::Node& portrait) {
    const engine::Size p = part.getContentSize(), q = portrait.getContentSize();
    // Both corners are compared in world coordinates because the part and the portrait each have
    // their own local space.
    const engine::Vec2 lo = part.convertToWorldSpace({0, 0}), hi = part.convertToWorldSpace({p.width, p.height});
    const engine::Vec2 qlo = portrait.convertToWorldSpace({0, 0}), qhi = portrait.convertToWorldSpace({q.width, q.height});
    constexpr float kSlack = 1;
    return lo.x >= qlo.x - kSlack && lo.y >= qlo.y - kSlack && hi.x <= qhi.x + kSlack && hi.y <= qhi.y + kSlack;
  };
  for (const auto* rows : {&s->ourRows(), &s->enemyRows()})
    for (size_t k = 0; k < rows->size(); ++k) {
      SCOPED_TRACE(k);
      const ActorIcon& portrait = (*rows)[k]->icon().portrait();
      ASSERT_TRUE(portrait.uiMap().lvlBg);
      EXPECT_TRUE(portrait.uiMap().lvlBg->isVisible());
      EXPECT_TRUE(within(*portrait.uiMap().lvlBg, portrait));
      for (const auto& star : portrait.uiMap().star) EXPECT_TRUE(within(*star, portrait));
    }
}

TEST_F(DpsResult, ACountUpTakesAtMostTwentyTicksAndTheFirstSwitchSettlesEverything) {
  struct Case {
    double target;
    int ticks;
    double shown;
  };
  // The expected ticks agree with a step of one twentieth of the target, rounded up to a whole
  // number: 7 steps by 1 and takes 7, 1001 steps by 51 and takes 20, 300.17 steps by 16 and takes
  // 19. A target of 0 must finish without a tick.
  for (const Case k : {Case{7, 7, 7}, Case{1001, 20, 1001}, Case{300.17, 19, 301}, Case{0, 0, 0}}) {
    SCOPED_TRACE(k.target);
    // Starts at a value no case expects, so the zero case passes only if the callback really
    // delivered 0.
    double shown = -1;
    auto c = std::make_shared<DpsCountUp>(k.target, [&shown](double v) { shown = v; });
    c->start();
    // The bound of 40 is twice the longest expected count, so a count-up that never finishes fails
    // the test and does not hang it.
    for (int i = 0; i < 40 && !c->finished(); ++i) c->tick();
    EXPECT_TRUE(c->finished());
    EXPECT_EQ(c->ticks(), k.ticks);
    EXPECT_DOUBLE_EQ(shown, k.shown);
  }

  // Tapping healing mid-count stops every count-up; values stand at once,
  // and going back to damage shows the damage at once.
  auto s = openWith({{sevenEnemies(), "", ""}});
  ASSERT_TRUE(s);
  // A single pump leaves some count-ups unfinished, which the switch below needs in order to
  // interrupt anything.
  pump();
  const auto running = std::count_if(s->countUps().begin(), s->countUps().end(),
                                     [](const auto& c) { return !c->finished(); });
  EXPECT_GT(running, 0);
  s->selectColumn(2);
  EXPECT_EQ(numbers(s->ourRows()), (std::vector<std::string>{"0", "40", "900"}));
  // A damage count-up that survived the switch would overwrite the healing numbers during this
  // second.
  runFor(1.0);
  EXPECT_EQ(numbers(s->ourRows()), (std::vector<std::string>{"0", "40", "900"}));
  s->selectColumn(1);
  EXPECT_EQ(numbers(s->ourRows()), (std::vector<std::string>{"301", "1001", "7"}));
  s->selectColumn(3);
  EXPECT_FLOAT_EQ(s->ourRows()[0]->bar().getPercent(), 100);  // 50 of 50 taken
}

TEST_F(DpsResult, ASeriesAddsFightTabsAndAnotherFightShowsAtOnceInTheSelectedColumn) {
  DpsData two;
  two.role = {dpsUnit(1, 20, 600)};
  two.enemy = {dpsUnit(10001, 10, 30)};
  auto s = openWith({{sevenEnemies(), "Ann", "Bob"}, {two, "Ann", "Bob"}, {sevenEnemies(), "Ann", "Bob"}});
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->fightTabs());
  EXPECT_EQ(s->fightTabs()->buttons().size(), 3u);
  // Fights are numbered from 1, so selectFight(2) below shows the record named two.
  EXPECT_EQ(s->fightTabs()->getSelectedIndex(), 1);
  EXPECT_EQ(s->children()->ourTitle()->getString(), "Ann" + getLangTxt("输出伤害"));
  EXPECT_EQ(s->children()->enemyTitle()->getString(), "Bob" + getLangTxt("输出伤害"));
  s->selectColumn(2);
  s->selectFight(2);
  EXPECT_EQ(s->fightTabs()->getSelectedIndex(), 2);
  ASSERT_EQ(s->ourRows().size(), 1u);
  EXPECT_EQ(numbers(s->ourRows()), (std::vector<std::string>{"600"}));
  EXPECT_EQ(s->children()->ourTitle()->getString(), "Ann" + getLangTxt("治疗数据"));
  // Fails only for a count-up that finished after ticking; one settled with no tick at all passes.
  for (const auto& c : s->countUps()) EXPECT_FALSE(c->finished() && c->ticks() > 0);
}

TEST_F(DpsResult, ARecordWithoutASideHasNoRowsAndTheBackButtonClosesOnlyTheStatistics) {
  DpsData empty;
  // Only the enemy side is missing, yet the own side's rows are expected to be left out as well.
  empty.role = {dpsUnit(1, 20)};
  auto s = openWith({{empty, "", ""}});
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->ourRows().empty());
  s->selectColumn(3);  // switches without effect
  ASSERT_TRUE(s->backButton());
  auto* area = dynamic_cast<PanelBackButton*>(s->backButton());
  ASSERT_TRUE(area);
  // Began followed by Ended makes up one tap, and the pump after it lets the screen close before
  // the names are looked up.
  area->touchLayout().simulateTouch(engine::ui::TouchEventType::Began);
  area->touchLayout().simulateTouch(engine::ui::TouchEventType::Ended);
  pump();
  EXPECT_TRUE(ScenesM->realNamesOf(UIDpsResultController::kName).empty());
  EXPECT_FALSE(ScenesM->realNamesOf("host").empty());
}

TEST_F(DpsResult, TheScreenRoutersEntryReadsItsRecordThroughTheCheckedReaders) {
  // Enemy 10001 carries text where a number belongs. Its row must stay, with damage 0, and so rank
  // behind 10002 with 40.
  nlohmann::json record = {{"role", {{{"id", 1}, {"damage", 120.5}, {"lvl", 9}}}},
                           {"enemy", {{{"id", 10001}, {"damage", "lots"}}, {{"id", 10002}, {"damage", 40}}}}};
  ASSERT_TRUE(MenuM->dpsResult(record));
  const auto names = ScenesM->realNamesOf(UIDpsResultController::kName);
  ASSERT_EQ(names.size(), 1u);
  auto s = std::dynamic_pointer_cast<UIDpsResultController>(ScenesM->screenOf(names[0])->controllerPtr());
  ASSERT_TRUE(s);
  ASSERT_EQ(s->ourRows().size(), 1u);
  ASSERT_EQ(s->enemyRows().size(), 2u);
  EXPECT_EQ(enemyIds(*s), (std::vector<int>{10002, 10001}));  // the bad damage reads 0
  // An array in place of the record object gives empty data and no exception.
  const DpsData bad = UIDpsResultController::dpsDataFromJson(nlohmann::json::array());
  EXPECT_TRUE(bad.role.empty());
}

class DpsResultShots : public DpsResult {
 protected:
  DpsResultShots() : DpsResult(engine::HeadlessOptions{true, 1136, 640}) {
    // Replaces the text service the base fixture set up, so that the picture's titles and numbers
    // are drawn from TrueType fonts.
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  // Initialised before the constructor body runs, so it may rely on the base fixture's director
  // but not on the text service set there.
  ShotKeeper shots{*director, "battle-results-shots"};
};

TEST_F(DpsResultShots, TheStatisticsOfAFight) {
  auto s = openWith({{sevenEnemies(), "", ""}});
  ASSERT_TRUE(s);
  // Lets the count-ups finish, so the picture shows final numbers.
  runFor(1.0);
  EXPECT_GT(shots.keep("statistics.png", {100, 150, 936, 340}), 4u);
}

}  // namespace
}  // namespace orv::app::battlem_test
