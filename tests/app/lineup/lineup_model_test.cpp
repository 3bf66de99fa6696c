// The line-up model of a play mode: loading by mode (with the soundness
// rules for bad line-ups, the shop guard's list and the climb tower's
// dead heroes with the immediate save), when a line-up is full, the check
// before a fight, the continuation, the warning dialogs and the texts of
// the warning catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/events/LineUpEvents.h"
#include "app/common/events/WorldBossEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/lineup/LineupHost.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/lineup/fmt/heroFmt.h"
#include "app/uitab/lineup/fmt/lineupWarings.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::lineup_test {
namespace {

using Json = nlohmann::json;
using models_test::ready::nineSlots;
using models_test::ready::readySlot;

constexpr int64_t kMe = 9001;  // the mail fixture's player, at level 20
constexpr int64_t kLender = 7001;

using lineup_support::findIn;
using lineup_support::LineupHost;

FmtSlot own(int hero) { return SlotRecord{kMe, hero}; }
FmtSlot hired(int hero, int64_t owner = kLender) { return SlotRecord{owner, hero}; }

// Tests the model without the list or the grid. A bare host screen gives its dialogs and toasts a
// layer to stand on, and counters take the place of the reactions the model would run before a
// fight.
class LineupModel : public models_test::ScreenFixture {
 protected:
  LineupModel() {
    // The layout is written first because the next call opens the host from that path. It is an
    // empty root of 1136 by 640.
    files.write("res/uitab/test/host.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<LineupHost>(), "res/uitab/test/host.json", "lineupHost");
    record({LINEUP_WARING_STR, WORLD_BOSS_TOUCH});
  }
  void roster(std::initializer_list<int> ids) { models_test::ready::readyRoster(ids); }
  void saved(int type, std::vector<Json> slots) { models_test::ready::readyLineUp(type, std::move(slots)); }
  // A model whose reactions count how often they ran.
  std::shared_ptr<heroFmt> model(int mode, LineupLimit limit = {}) {
    // Saved line-ups, rosters and the tower's state have to be set before this call, since the
    // model loads its slots by mode when it is made. Tests that want the real dialogs replace a
    // single reaction afterwards and keep the other counters.
    auto m = std::make_shared<heroFmt>(mode, host, limit);
    m->eventMap.next = [this] { ++nexts; };
    m->eventMap.notFull = [this] { ++notFulls; };
    m->eventMap.zero = [this] { ++zeros; };
    return m;
  }
  static LineUp lineUp(std::initializer_list<std::pair<int, FmtSlot>> slots) {
    LineUp l;
    for (const auto& [k, s] : slots) l.set(k, s);
    return l;
  }
  void towerHealth(Json records) { ClimbTowerM->init(Json{{"LstChlgLyr", 3}, {"HeroIf", std::move(records)}}); }
  // A hero counts as dead in the tower at a CurHP of 0. Heroes with no such record count as alive.
  static Json health(int hero, double hp) { return {{"Idx", hero}, {"CurHP", hp}, {"MaxHP", 100}, {"MP", 0}}; }
  engine::Node& layer() { return *host->getLayer(); }
  // Runs a second after the tap, so that whatever the button sets off is over before the test
  // looks at the result.
  void tapButton(engine::ui::Widget* b) {
    tapNode(*b);
    runFor(1.0);
  }

  UIControlPtr host;
  int nexts = 0, notFulls = 0, zeros = 0;
};

TEST_F(LineupModel, FullMeansEveryEligibleHeroPlacedOrTheMaximumOrTheTowersLiveHeroes) {
  // The rule behind the table: a line-up is full when its heroes, hired ones included, reach the
  // smaller of the mode's maximum and the number of eligible own heroes. So 2 of 2 is full at a
  // maximum of 4, 3 of 6 is not, and 0 of 0 is. In the tower only live heroes are eligible, and 0
  // of 0 there is not full.
  struct Case {
    const char* label;
    std::vector<int> roster;
    int mode;
    LineUp lineUp;
    std::function<void()> setUp;
    bool full;
    int max;
  };
  const Case cases[] = {
      {"no hero eligible, none placed", {}, LINEUP_TYPE_INS, LineUp{}, nullptr, true, 4},
      {"the sex limit leaves none eligible", {2}, FMT_MID_SPE_MAN_INS, LineUp{}, nullptr, true, 4},
      {"both eligible placed, maximum 4",
       {1, 2},
       LINEUP_TYPE_INS,
       lineUp({{1, own(1)}, {2, own(2)}}),
       nullptr,
       true,
       4},
      {"one own and one hired while two are eligible",
       {1, 2},
       LINEUP_TYPE_INS,
       lineUp({{1, own(1)}, {4, hired(9)}}),
       nullptr,
       true,
       4},
      {"one of two placed", {1, 2}, LINEUP_TYPE_INS, lineUp({{1, own(1)}}), nullptr, false, 4},
      {"three of six, maximum 4",
       {1, 2, 3, 4, 5, 6},
       LINEUP_TYPE_INS,
       lineUp({{1, own(1)}, {2, own(2)}, {3, own(3)}}),
       nullptr,
       false,
       4},
      {"four of six, maximum 4",
       {1, 2, 3, 4, 5, 6},
       LINEUP_TYPE_INS,
       lineUp({{1, own(1)}, {2, own(2)}, {3, own(3)}, {4, own(4)}}),
       nullptr,
       true,
       4},
      {"the ladder holds three",
       {1, 2, 3, 4, 5, 6},
       LINEUP_TYPE_WALF,
       lineUp({{1, own(1)}, {2, own(2)}, {3, own(3)}}),
       nullptr,
       true,
       3},
      {"the arena defence holds five at level 20",
       {1, 2, 3, 4, 5, 6},
       LINEUP_TYPE_WAR,
       lineUp({{1, own(1)}, {2, own(2)}, {3, own(3)}, {4, own(4)}}),
       nullptr,
       false,
       5},
      {"tower: three alive, those three placed",
       {1, 2, 3, 4, 5, 6},
       LINEUP_TYPE_CLIMBTOWER,
       lineUp({{1, own(1)}, {2, own(2)}, {3, own(3)}}),
       [] {
         // Three of the six heroes are dead, which leaves three alive. Those three placed make the
         // line-up full, though the maximum is 4.
         ClimbTowerM->init(Json{{"HeroIf", {health(4, 0), health(5, 0), health(6, 0)}}});
       },
       true,
       4},
      {"tower: four alive, three placed",
       {1, 2, 3, 4, 5, 6},
       LINEUP_TYPE_CLIMBTOWER,
       lineUp({{1, own(1)}, {2, own(2)}, {3, own(3)}}),
       [] {
         // Only two are dead, so four are alive and three placed are one short.
         ClimbTowerM->init(Json{{"HeroIf", {health(5, 0), health(6, 0)}}});
       },
       false,
       4},
      {"tower: none alive, none placed",
       {1, 2, 3},
       LINEUP_TYPE_CLIMBTOWER,
       LineUp{},
       [] {
         // Nobody is left alive. This must not pass as full like an empty roster does elsewhere,
         // or the player would go into the fight with no hero; it ends in the zero reaction
         // instead.
         ClimbTowerM->init(Json{{"HeroIf", {health(1, 0), health(2, 0), health(3, 0)}}});
       },
       false,
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // HeroM and ClimbTowerM are shared by the cases, so both are emptied each time. Without that,
    // the dead heroes of one tower case would still count in the next.
    HeroM->clear();
    Json heroes = Json::array();
    for (int id : c.roster) heroes.push_back(models_test::ready::readyHero(id));
    HeroM->init(heroes);
    ClimbTowerM->clear();
    if (c.setUp) c.setUp();
    auto m = model(c.mode, c.mode == FMT_MID_SPE_MAN_INS ? LineupLimit{2} : LineupLimit{});
    // getFmt() hands out the model's own line-up, so the assignment replaces whatever was loaded
    // and skips the checks made on loading.
    m->getFmt() = c.lineUp;
    EXPECT_EQ(m->isFull(), c.full);
    EXPECT_EQ(m->getMaxNum(), c.max);
    // Empty is more than having no hero up: with no hero eligible the line-up has nobody on it but
    // counts as full, and then isEmpty() is false.
    EXPECT_EQ(m->isEmpty(), !c.full && m->getUpNum() == 0);
    nexts = notFulls = zeros = 0;
    const auto passed = m->numWaring();
    // A full line-up returns true and runs `next`. Otherwise the result is nullopt and exactly one
    // of the other two reactions runs: `zero` with no hero up, `notFull` with at least one.
    EXPECT_EQ(passed, c.full ? std::optional<bool>(true) : std::nullopt);
    EXPECT_EQ(nexts, c.full ? 1 : 0);
    EXPECT_EQ(notFulls + zeros, c.full ? 0 : 1);
    EXPECT_EQ(zeros, !c.full && m->getUpNum() == 0 ? 1 : 0);
  }
}

TEST_F(LineupModel, TheShopAttackAndTheAutomaticWorldBossNeverWarn) {
  roster({1, 2, 3});
  auto shop = model(LINEUP_TYPE_SHOPA);
  // Here nullopt comes together with a run of `next`, unlike the ordinary full line-up, which
  // returns true. A caller can't tell from nullopt alone whether the fight goes on.
  EXPECT_EQ(shop->numWaring(), std::nullopt);
  EXPECT_EQ(nexts, 1);
  WorldBossM->setIsAutoFight(true);
  auto boss = model(FMT_WORLDBOSS_CHLG_INS);
  EXPECT_EQ(boss->numWaring(), std::nullopt);
  EXPECT_EQ(nexts, 2);
  WorldBossM->setIsAutoFight(false);
  // The same mode and the same empty line-up, but without the automatic fight: `next` stays at 2
  // and the zero reaction runs, so it was the flag that silenced the warning.
  EXPECT_EQ(model(FMT_WORLDBOSS_CHLG_INS)->numWaring(), std::nullopt);
  EXPECT_EQ(nexts, 2);
  EXPECT_EQ(zeros, 1);
}

TEST_F(LineupModel, TheContinuationSetsTheFightLineUpAndABackSaveLosesItsHiredHero) {
  roster({1, 2});
  saved(FMT_NORMAL_INS, {readySlot(1), readySlot(7, kLender)});
  auto m = model(LINEUP_TYPE_INS);
  // The first number counts everyone placed and the second the hired among them: hero 1 and hired
  // hero 7 give 2 and 1. getIsUseSameHero() looks at the hero id whoever owns it, so it is true
  // for 7, and false for hero 2, who is owned but not placed.
  EXPECT_EQ(m->getUpAllAndMcryNum(), (std::pair<int, int>{2, 1}));
  EXPECT_TRUE(m->getIsUseSameHero(7));
  EXPECT_FALSE(m->getIsUseSameHero(2));
  m->btnTyp = BTN_TYP_NEXT;
  m->runEvent();
  EXPECT_EQ(FmtM->getFight(), m->getFmt());
  EXPECT_EQ(nexts, 1);
  EXPECT_FALSE(models_test::ready::toastTextOn(*scene));
  // The button type decides what runEvent() does besides running `next`. On the way to the fight
  // the line-up is stored as the fight's, with no toast; on the way back the hired hero is let go,
  // and a toast says so.
  m->btnTyp = BTN_TYP_BACK;
  m->runEvent();
  EXPECT_EQ(models_test::ready::toastTextOn(*scene), getLangTxt("佣兵回归待命"));
  EXPECT_EQ(nexts, 2);
}

TEST_F(LineupModel, ABadLineUpLoadsFiveDistinctHeroesInSlotOrderWithOneHired) {
  roster({1, 2, 3, 4, 5, 6});
  // Set up before the model is made, because the reasons for dropping a hero are logged while it
  // loads.
  orv::test::LogCapture logs;
  saved(FMT_NORMAL_INS, {readySlot(1), readySlot(1), readySlot(8, kLender), readySlot(9, 7002), readySlot(2),
                         readySlot(40), readySlot(3), readySlot(4), readySlot(5)});
  auto m = model(LINEUP_TYPE_INS);
  // Slot 2 repeats hero 1, slot 4 is a second hired hero, slot 6 a hero
  // not owned, slot 9 a sixth hero.
  EXPECT_EQ(m->getFmt(), lineUp({{1, own(1)}, {3, hired(8)}, {5, own(2)}, {7, own(3)}, {8, own(4)}}));
  // The original copy is taken from the cleaned line-up and not from the saved one, so a
  // comparison of the two right after loading finds no change.
  EXPECT_EQ(m->orignFmt(), m->getFmt());
  EXPECT_TRUE(logs.contains("repeated"));
  EXPECT_TRUE(logs.contains("a second hired hero"));
  EXPECT_TRUE(logs.contains("not owned"));
  EXPECT_TRUE(logs.contains("a sixth hero"));

  // The shop guard's list: a slot outside 1 to 9 stays empty.
  std::vector<GuardHero> guard(3);
  // Hero 1 goes to slot 5. Slot 10 of hero 2 is out of range, and hero 3 is given no slot at all,
  // so the count of placed heroes must come to 1.
  guard[0].HeroID = 1;
  guard[0].FmtIdx = 5;
  guard[1].HeroID = 2;
  guard[1].FmtIdx = 10;
  guard[2].HeroID = 3;
  priShopM->initShop(Json{{"GdPlayerIf", {{"PublicIf", {{"GdPID", kMe}}}}}});
  priShopM->setPlayerFmt(guard);
  auto g = model(LINEUP_TYPE_SHOPD);
  EXPECT_EQ(g->getUpAllAndMcryNum().first, 1);
  EXPECT_FALSE(g->getFmt().slot(5).empty());
  EXPECT_TRUE(logs.contains("no slot 1 to 9"));
}

TEST_F(LineupModel, TheTowerDropsItsDeadHeroesAndSavesAtOnceOnlyWhenTheHiredOneDied) {
  connect();
  // Every save is answered with an error code. This lets the test show both that the request went
  // out and what stays behind when it is refused.
  peer.answer("msgid_P_FMT_REQ", "msgid_P_FMT_ACK", R"({"ErrCode":7})");
  roster({1, 2, 3});
  saved(FMT_CLIMB_INS, {readySlot(1), readySlot(2), readySlot(8, kLender)});
  // Hero 1 has fallen, hero 2 has 30 HP left, and hero 3 has no record. The hired hero's health is
  // not in this list; it is set through setMcryLastHM() below.
  towerHealth({health(1, 0), health(2, 30)});
  ClimbTowerM->setMcryFlag(1);
  ClimbTowerM->setMcryIf(Json::array({{{"PlayerIf", {{"PlayerID", kLender}}}, {"HeroIf", {{"ID", 8}, {"Lvl", 20}}}}}));
  ClimbTowerM->setMcryLastHM(UnitHpMp{8, 50, 0, 100.0, kLender});
  // An own hero died: it leaves the working copy, nothing is sent.
  auto m = model(LINEUP_TYPE_CLIMBTOWER);
  EXPECT_EQ(m->getFmt(), lineUp({{2, own(2)}, {3, hired(8)}}));
  EXPECT_FALSE(m->lostHiredHero());
  // Five pumps give a request time to reach the peer, so that the empty list means nothing was
  // sent, not that nothing has arrived yet.
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies("msgid_P_FMT_REQ").empty());

  // The hired hero died in the last fight: saved at once without it.
  ClimbTowerM->setMcryLastHM(UnitHpMp{8, 0, 10, 100.0, kLender});
  // A copy taken before the model is made, for comparison after the refused save.
  const LineUp before = FmtM->getClimb();
  m = model(LINEUP_TYPE_CLIMBTOWER);
  EXPECT_EQ(m->getFmt(), lineUp({{2, own(2)}}));
  EXPECT_TRUE(m->lostHiredHero());
  ASSERT_TRUE(until([&] { return bodies("msgid_P_FMT_REQ").size() == 1; }));
  const Json req = bodies("msgid_P_FMT_REQ")[0];
  EXPECT_EQ(req["FmtType"], FMT_CLIMB_INS);
  // The request carries all nine slots. Slot 1 is empty because hero 1 is dead, slot 2 keeps hero
  // 2, and slot 3 is empty because the hired hero is gone.
  EXPECT_EQ(req["HeroIf"], nineSlots({readySlot(0), readySlot(2)}));
  for (int i = 0; i < 10; ++i) pump();
  // The refusal shows no prompt and the saved line-up stays as it was.
  EXPECT_TRUE(prompts.empty());
  EXPECT_EQ(FmtM->getClimb(), before);

  // Not fought yet (MP 65535): the hired hero counts as alive.
  ClimbTowerM->setMcryLastHM(UnitHpMp{8, 0, 65535, 0.0, kLender});
  // An HP of 0 alone does not mean dead: with the MP mark of a fight not yet fought the hero
  // stays. It can be loaded again here because the refused save left it in the stored line-up.
  EXPECT_EQ(model(LINEUP_TYPE_CLIMBTOWER)->getFmt(), lineUp({{2, own(2)}, {3, hired(8)}}));
}

TEST_F(LineupModel, TheLaunchDialogsShowTheRowAskAndTellTheWorldBossWhenTheyClose) {
  roster({1, 2, 3, 4, 5, 6});
  saved(FMT_WORLDBOSS_CHLG_INS, {readySlot(1), readySlot(2)});
  auto m = model(FMT_WORLDBOSS_CHLG_INS);
  // The model is captured by reference. A copy of the shared pointer inside the model's own
  // eventMap would make the model own itself, and it would never be freed.
  m->eventMap.notFull = [&m] { m->launchNotFull(); };
  EXPECT_EQ(m->numWaring(), std::nullopt);
  runFor(0.4);
  auto* db = findIn<LineupDB>(layer());
  ASSERT_NE(db, nullptr);
  auto* row = findIn<fmtIcon>(*db);
  ASSERT_NE(row, nullptr);
  // The row has room for the mode's maximum of five, while icons are made only for the two heroes
  // placed.
  EXPECT_EQ(row->showNum(), 5);
  EXPECT_EQ(row->icons().size(), 2u);
  tapButton(db->sBtn());
  EXPECT_EQ(nexts, 1);
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(WORLD_BOSS_TOUCH)}));

  // Empty: the dialog without a row; its cancel tells the world boss too.
  FmtM->setWorldBoss(LineUp{});
  m = model(FMT_WORLDBOSS_CHLG_INS);
  m->eventMap.zero = [&m] { m->launchZero(); };
  m->numWaring();
  runFor(0.4);
  db = findIn<LineupDB>(layer());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(findIn<fmtIcon>(*db), nullptr);
  tapButton(db->cBtn());
  // Cancelling does not go on to the fight, so the count stays at 1, yet the world boss event is
  // posted a second time: both ways of closing the dialog send it.
  EXPECT_EQ(nexts, 1);
  EXPECT_EQ(posted.size(), 2u);

  // The tower with no live hero says so instead of asking.
  ClimbTowerM->init(
      Json{{"HeroIf", {health(1, 0), health(2, 0), health(3, 0), health(4, 0), health(5, 0), health(6, 0)}}});
  m = model(LINEUP_TYPE_CLIMBTOWER);
  m->eventMap.zero = [&m] { m->launchZero(); };
  m->numWaring();
  EXPECT_EQ(models_test::ready::toastTextOn(layer()), lineupWaring::towerNoHeroLeft());
}

TEST_F(LineupModel, TheLaunchTextsCarryACommaAfterTheCountAndTheEditingTextsNone) {
  // The catalogue returns a warning in pieces, which the dialog lays out by itself. They are
  // joined here so that the punctuation between them can be compared.
  auto joined = [](const std::vector<std::string>& pieces) {
    std::string s;
    for (const auto& p : pieces) s += p;
    return s;
  };
  const std::string notFull = getLangTxt("本次战斗上阵英雄未满") + "4" + getLangTxt("人");
  // The flag chooses the question. For a launch it is the fight or the matching, and for editing
  // the fight or saving the line-up. The count 4 is put between two translated texts, so neither
  // of them may contain a number.
  EXPECT_EQ(joined(lineupWaring::launchNotFull(4, false)), notFull + "," + getLangTxt("是否确定战斗") + "?");
  EXPECT_EQ(joined(lineupWaring::launchNotFull(4, true)), notFull + "," + getLangTxt("是否开启匹配") + "?");
  EXPECT_EQ(joined(lineupWaring::editNotFull(4, true)), notFull + getLangTxt("是否保存阵容") + "?");
  EXPECT_EQ(joined(lineupWaring::editNotFull(4, false)), notFull + getLangTxt("是否确定战斗") + "?");
  EXPECT_EQ(lineupWaring::launchEmpty(), (std::vector<std::string>{getLangTxt("本次战斗无任何英雄上阵，无法开启战斗"),
                                                                   getLangTxt("是否进入战斗布阵") + "?"}));
  EXPECT_EQ(lineupWaring::towerNoHeroLeft(),
            "        " + getLangTxt("已经无可以战斗的英雄") + "\n" + getLangTxt("您需要收集新的英雄或重置秘境"));
}

// The dialog's texts in reading order.
void forEachText(const engine::Node& n, const std::function<void(const engine::ui::Text&)>& fn) {
  // Visits a node before its children and the children in their stored order. Texts with an empty
  // string are skipped, so they count neither as lines nor as icon labels.
  if (auto* t = dynamic_cast<const engine::ui::Text*>(&n); t && !t->getString().empty()) fn(*t);
  for (const auto& c : n.getChildren()) forEachText(*c, fn);
}

// Collects the strings in the same order as forEachText(), as a list, so that a single piece can
// be searched for as well as the joined whole.
std::vector<std::string> lineupDbTexts(const engine::Node& n) {
  std::vector<std::string> out;
  if (auto* t = dynamic_cast<const engine::ui::Text*>(&n); t && !t->getString().empty()) out.push_back(t->getString());
  for (const auto& c : n.getChildren())
    for (auto& s : lineupDbTexts(*c)) out.push_back(std::move(s));
  return out;
}

TEST_F(LineupModel, TheWarningsReadAsSentencesInEnglishWithTheQuestionOnItsOwnLine) {
  BuildConfig en = config();
  en.ORVANE_LANGUAGE = "en";
  // Must be in force before the table below is built, because the pieces are translated at the
  // moment the catalogue functions are called.
  ScopedBuildConfig use(en);
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    const char* statement;
    const char* question;
  };
  const Case cases[] = {
      {"empty", lineupWaring::launchEmpty(), "No hero is lined up, so you cannot start the battle",
       "Set up the line-up now?"},
      {"not full", lineupWaring::launchNotFull(5, false), "Heroes lined up for this battle: fewer than 5 heroes,",
       "Fight anyway?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The dialog is built without callbacks and never added to a scene; doViewInit() alone lays
    // out the text that is measured.
    auto db = LineupDB::create(nullptr, nullptr, {});
    db->doViewInit(c.pieces);
    const std::vector<std::string> texts = lineupDbTexts(*db);
    std::string all;
    for (const auto& t : texts) all += t;
    // The statement and then the question, nothing run together: the
    // question is a piece of its own.
    EXPECT_NE(all.find(std::string(c.statement) + c.question), std::string::npos) << all;
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(c.question)), texts.end()) << all;
    // Every line stays on the dialog's text plate.
    ASSERT_NE(db->txtBg(), nullptr);
    const engine::Rect plate = orv::test::worldBox(*db->txtBg());
    forEachText(db->text(), [&](const engine::ui::Text& t) {
      const engine::Rect line = orv::test::worldBox(t);
      // Only the left and right edges are compared here. The room above and below the lines is the
      // subject of the next test.
      EXPECT_GE(line.minX(), plate.minX()) << t.getString();
      EXPECT_LE(line.maxX(), plate.maxX()) << t.getString();
    });
  }
}

TEST_F(LineupModel, TheWarningsLinesAndTheLineUpsIconsEachHaveTheirOwnRoom) {
  roster({1, 2, 3, 4, 5, 6});
  // Both languages are laid out because their lines differ in length and may break differently.
  // The override lives inside the loop body, so it ends before the next language is set.
  for (const char* lang : {"cn", "en"}) {
    SCOPED_TRACE(lang);
    BuildConfig built = config();
    built.ORVANE_LANGUAGE = lang;
    ScopedBuildConfig use(built);
    // Four heroes of the five that fit, so the warning about an unfilled line-up opens and has a
    // row with four icons under its text.
    saved(FMT_WORLDBOSS_CHLG_INS, {readySlot(1), readySlot(2), readySlot(3), readySlot(4)});
    auto m = model(FMT_WORLDBOSS_CHLG_INS);
    m->eventMap.notFull = [&m] { m->launchNotFull(); };
    m->numWaring();
    runFor(0.4);
    auto* db = findIn<LineupDB>(layer());
    ASSERT_NE(db, nullptr);
    auto* row = findIn<fmtIcon>(*db);
    ASSERT_NE(row, nullptr);
    // The icons' level numbers are what the last line stood over.
    std::vector<engine::Rect> levels;
    forEachText(*row, [&](const engine::ui::Text& t) { levels.push_back(orv::test::worldBox(t)); });
    // One text for each icon proves that the rectangles collected are the level numbers and
    // nothing else.
    ASSERT_EQ(levels.size(), 4u);
    const engine::Rect rowBox = orv::test::worldBox(*row), plate = orv::test::worldBox(*db->txtBg());
    EXPECT_NEAR(row->getScale(), LineupDB::kRowScale, 1e-6) << "the icons keep their size";
    forEachText(db->text(), [&](const engine::ui::Text& t) {
      const engine::Rect line = orv::test::worldBox(t);
      EXPECT_LE(line.maxY(), plate.maxY()) << t.getString();
      // y grows upwards, so a line's lower edge must lie at or above the row's upper edge. The
      // level numbers are compared on their own as well, because a child can reach beyond the box
      // of the row that holds it.
      EXPECT_GE(line.minY(), rowBox.maxY()) << t.getString();
      for (const engine::Rect& level : levels) EXPECT_GE(line.minY(), level.maxY()) << t.getString();
    });
    // Closes the dialog before the next language, so that findIn() can't come upon the old one.
    tapButton(db->cBtn());
    runFor(0.4);
  }
}

TEST_F(LineupModel, AWarningReachesTheOpenScreenAsItsEvent) {
  lineupWaring::post(lineupWaring::emptyArenaDefence());
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].name, LINEUP_WARING_STR);
  // value() with a default turns a missing "str" into a failed comparison; reading the key
  // directly would not report it that way.
  EXPECT_EQ(posted[0].payload.value("str", ""), getLangTxt("竞技场防守布阵英雄不能为空"));
}

}  // namespace
}  // namespace orv::app::lineup_test
