// The campaign result screen opened by the router on the instance answer:
// the hidden second and the music dip, the victory with stars, rows, hero
// bars and items, the defeat and time-out titles with the ways to get
// stronger, "Next", the damage statistics button, the special instances'
// host panel and the double mark; and the result pictures.
#include "BattleFixture.h"

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/BattleM.h"
#include "app/models/union/UnionM.h"
#include "app/models/activity/ActivityM.h"
#include "app/props/heroupgradeprop.h"
#include "app/uitab/battleSettlement/UIChapterSettlementController.h"
#include "app/uitab/battleSettlement/pieces/SettleJumpList.h"
#include "app/uitab/battleSettlement/speIns/SpeInsInfo.h"
#include "app/uitab/battleSettlement/speIns/SpeInsSettlementData.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/dpsResult/UIDpsResultController.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/battlem/ShownScreens.h"
#include "engine/audio/AudioAccess.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/Toasts.h"

namespace orv::app::battlem_test {
namespace {

// For ERK_Item p2 is the item id; for ERK_Exp it is the hero id and p3 the level reached. cur is
// the value left after the reward, gain what was added.
nlohmann::json chapterRec(int kind, int64_t cur, int64_t gain, int64_t p2 = 0, int64_t p3 = 0) {
  return {{"ID", kind}, {"CurValue", cur}, {"Param1", gain}, {"Param2", p2}, {"Param3", p3}};
}

// Tests call open() to start a battle, then finish() to end it with a chosen server answer, then
// result() for the screen that opened. finish() goes through the battle screen's router, so it
// needs a successful open() before it.
class ChapterSettlement : public BattleFixture {
 protected:
  explicit ChapterSettlement(engine::HeadlessOptions o = {}) : BattleFixture(o) {
    for (auto e : {BATTLE_SUCCESS, BATTLE_FAILURE})
      ObjNotificationM->addEventListener(
          e, [this, e](EventData*) { posted.emplace_back(e); }, ListenerKey::object(this));
  }
  // A fatal assertion in a helper leaves only the helper, which is why callers wrap this in
  // ASSERT_NO_FATAL_FAILURE. The instance is stored because finish() must report the same one.
  void open(InsKey ins = {1, 1}) {
    ins_ = ins;
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}), paramsOf(EPVP_PVEIns, ins));
    load();
    ASSERT_TRUE(screen());
  }
  // The fight ends and the server answers the report with `answer`.
  void finish(const nlohmann::json& answer, int ret = BWIN, int star = 3, bool enemiesDead = true) {
    // The answer has to be in place before the router reports the battle, since the report is what
    // asks for it.
    peer.answer("msgid_P_INSTBO_REQ", "msgid_P_INSTBO_ACK", answer.dump());
    HpMpInfo h;
    h.BtTime = 20;
    // The third value is the health left: hero 1 survives with 320 and hero 2 is dead.
    h.HeroIf = {{1, 500, 320, 40}, {2, 600, 0, 0}};
    // With enemiesDead the monster ends at 0 health, which the special instances read as a perfect
    // win.
    h.MonsterIf = {{1, 800, enemiesDead ? 0.0 : 100.0, 0}};
    screen()->net()->router()->onPveBattleOver(ins_, ret, star, h, 0, 0);
    // The request, its answer and the opening of the screen take several loop turns, so the result
    // can be looked up only after these pumps.
    for (int i = 0; i < 8; ++i) pump();
  }
  std::shared_ptr<UIChapterSettlementController> result() const { return shownSettlement<UIChapterSettlementController>(); }
  // Builds a passed answer of one fight. The score here belongs to the server's block and is
  // separate from the star count that finish() hands to the router.
  static nlohmann::json victory(std::vector<nlohmann::json> records, int score = 3) {
    return {{"ErrCode", 0},
            {"PassFlag", 1},
            {"InsType", INS_TYPE_NOR},
            {"PassLvlIf",
             {{{"Score", score}, {"ExtEnc", {{"ID", 0}}}, {"Enc", {{"EncNum", records.size()}, {"EncInfo", records}}}}}}};
  }
  // BRet selects the title of the result screen: 0 shows the plain defeat and 2 the time-out.
  static nlohmann::json defeat(int bret) { return {{"ErrCode", 0}, {"PassFlag", 0}, {"BRet", bret}}; }
  int count(std::string_view e) const { return static_cast<int>(std::count(posted.begin(), posted.end(), e)); }
  static int soundCount(const UIChapterSettlementController& c, const std::string& key) {
    return static_cast<int>(std::count(c.sounds().begin(), c.sounds().end(), key));
  }

  InsKey ins_{1, 1};
  // Holds views, not copies, so it relies on the event constants' text outliving the fixture.
  // Repeated events stay as repeated entries, which lets count() detect a double post.
  std::vector<std::string_view> posted;
};

TEST_F(ChapterSettlement, AVictoryRevealsAfterASecondWithStarsRowsHeroBarsAndItems) {
  Player->getData()->lvl = 60;
  const Hero* hero = HeroM->getHeroById(1);
  ASSERT_TRUE(hero);
  const int lvl = hero->getData().lvl;
  // Read before the battle ends, because the answer's experience record changes the hero. The gain
  // below fills the rest of level lvl, all of lvl + 1 and 5 points more, which matches the
  // record's CurValue of 5 and level lvl + 2.
  const int64_t old = hero->getData().exp;
  // Enough for two levels and a little more.
  const int64_t gain = props::heroupgradeprop().getToNextLvlNeedHeroExp(lvl) - old +
                       props::heroupgradeprop().getToNextLvlNeedHeroExp(lvl + 1) + 5;
  ASSERT_NO_FATAL_FAILURE(open());
  finish(victory({chapterRec(ERK_Coin, 1050, 50), chapterRec(ERK_Item, 2, 2, 12001),
                  chapterRec(ERK_Item, 5, 3, 12001), chapterRec(ERK_Exp, 5, gain, 1, lvl + 2)}));
  auto c = result();
  ASSERT_TRUE(c);
  EXPECT_TRUE(BattleM->isFromSettlement);
  EXPECT_EQ(c->battle().size(), 2u);
  // The screen exists but stays hidden for its first second, and the title is not built until the
  // reveal.
  EXPECT_FALSE(c->root()->isVisible());
  EXPECT_FALSE(c->titleEffect());
  // The small extra carries the clock past the threshold rather than exactly onto it.
  runFor(UIChapterSettlementController::kRevealSeconds + 0.05);
  EXPECT_TRUE(c->revealed());
  ASSERT_TRUE(dynamic_cast<SuccessEffectUI*>(c->titleEffect()));
  EXPECT_EQ(soundCount(*c, "war_win"), 1);
  runFor(2.0);
  EXPECT_TRUE(c->titleEffect()->finished());
  // One sound for each of the three stars.
  EXPECT_EQ(soundCount(*c, "attr_gem_inlay"), 3);
  // The first fight's rows: no player experience, so the current level.
  ASSERT_TRUE(c->playerRow());
  ASSERT_GE(c->playerRow()->texts().size(), 3u);
  EXPECT_EQ(c->playerRow()->texts()[0]->getString(), "60");
  EXPECT_EQ(c->playerRow()->texts().back()->getString(), "50");
  ASSERT_TRUE(c->propList());
  // The two records of item 12001 share one icon, while the bag below holds all five.
  ASSERT_EQ(c->propList()->icons().size(), 1u);
  EXPECT_EQ(BagM->getNumById(12001), 5);
  ASSERT_TRUE(c->teamList());
  EXPECT_EQ(c->teamList()->tiles().size(), 2u);
  // The hero bars need more time after the title has finished before both level rises have played.
  runFor(2.5);
  HeroUI* tile = c->teamList()->getItemByID(1);
  ASSERT_TRUE(tile);
  ASSERT_TRUE(tile->bar());
  EXPECT_EQ(tile->levelUps(), 2);
  EXPECT_EQ(tile->barLevel(), lvl + 2);
  EXPECT_EQ(soundCount(*c, "hero_lv_up"), 2);
  // Hero 2 took part but has no experience record, so its tile exists without a bar.
  EXPECT_FALSE(c->teamList()->getItemByID(2)->bar());
  EXPECT_TRUE(c->dpsButton()->isVisible());
  EXPECT_TRUE(c->nextButton()->isVisible());
  EXPECT_FALSE(c->doubleMark());  // no double-drop activity runs

  // "Next" leaves once with the passed event and takes the battle screen with it.
  c->nextButton()->simulateTouch(engine::ui::TouchEventType::Began);
  // The sound belongs to the press; leaving happens on release.
  EXPECT_EQ(soundCount(*c, "panel_2_close"), 1);
  c->nextButton()->simulateTouch(engine::ui::TouchEventType::Ended);
  // A second call after the button has already left must not post the event again, hence the count
  // of exactly 1 below.
  c->onNext();
  EXPECT_EQ(count(BATTLE_SUCCESS), 1);
  EXPECT_EQ(count(BATTLE_FAILURE), 0);
  // The screens are taken down over later loop turns, so their absence is checked only after
  // pumping.
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_FALSE(result());
  EXPECT_FALSE(screen());
  EXPECT_FALSE(BattleM->isFromSettlement);
}

TEST_F(ChapterSettlement, ADefeatShowsTheDefeatOrTimeOutTitleTheExplanationAndTheWaysToGetStronger) {
  struct Case {
    int bret;
    bool timeout;
  };
  for (const Case k : {Case{0, false}, Case{2, true}}) {
    SCOPED_TRACE(k.bret);
    // Both cases run in one fixture, so the events of the first would otherwise be counted in the
    // second.
    posted.clear();
    ASSERT_NO_FATAL_FAILURE(open());
    // Both cases report BLOSE locally. Only BRet in the answer differs, which shows that the
    // time-out title follows the server's answer.
    finish(defeat(k.bret), BLOSE, 0);
    auto c = result();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->VO()->pass);
    runFor(UIChapterSettlementController::kRevealSeconds + 0.05);
    ASSERT_TRUE(c->titleEffect());
    EXPECT_EQ(dynamic_cast<TimeoutEffectUI*>(c->titleEffect()) != nullptr, k.timeout);
    // Checked in both cases: the time-out title is also a FailureEffectUI, so code that handles a
    // defeat title handles it as well.
    EXPECT_TRUE(dynamic_cast<FailureEffectUI*>(c->titleEffect()));
    EXPECT_EQ(soundCount(*c, "war_lose"), 1);
    ASSERT_TRUE(c->jumpList());
    // The list is already built when the title appears, but its parent stays hidden until the
    // defeat stack's delay has passed.
    EXPECT_FALSE(c->jumpList()->getParent()->isVisible());
    runFor(UIChapterSettlementController::kDefeatStackSeconds + 0.1);
    EXPECT_TRUE(c->jumpList()->getParent()->isVisible());
    EXPECT_TRUE(c->nextButton()->isVisible());
    auto* plate = dynamic_cast<BaseInfoPanel*>(c->explainPlate());
    ASSERT_TRUE(plate);
    // The explanation as written (an English build wraps it at spaces).
    auto bare = [](std::string t) {
      std::erase_if(t, [](char ch) { return ch == ' ' || ch == '\n'; });
      return t;
    };
    EXPECT_NE(bare(plate->label().getString()).find(bare(getLangTxt("失败不消耗体力，英雄可提升战力，调整战略后重新来过"))),
              std::string::npos)
        << plate->label().getString();
    // The next button stands above the ways to get stronger.
    EXPECT_GT(c->nextButton()->getPosition().y, c->jumpList()->getPosition().y);
    c->onNext();
    EXPECT_EQ(count(BATTLE_FAILURE), 1);
    EXPECT_EQ(count(BATTLE_SUCCESS), 0);
    for (int i = 0; i < 4; ++i) pump();
    // The old battle screen must be gone before the next case calls open() again.
    EXPECT_FALSE(screen());
  }
}

TEST_F(ChapterSettlement, TheMusicFallsToAFifthOverTheHiddenSecondAndStaysThere) {
  ASSERT_NO_FATAL_FAILURE(open());
  // Fixes the starting volume, so that the values below can be compared with a known range from
  // 1.0 down to 0.2.
  Audio->setMusicVolume(1.0);
  finish(victory({chapterRec(ERK_Coin, 1050, 50)}));
  ASSERT_TRUE(result());
  // Half way through the hidden second the volume must lie strictly between both ends, which tells
  // a gradual fall from a sudden cut.
  runFor(0.5);
  const double mid = engine::audioEngine().getMusicVolume();
  EXPECT_LT(mid, 1.0);
  EXPECT_GT(mid, 0.2);
  // 0.5 + 0.6 = 1.1 s, just past the end of the fall.
  runFor(0.6);
  EXPECT_DOUBLE_EQ(engine::audioEngine().getMusicVolume(), 0.2);
  // Well after the reveal the volume is still 0.2, so showing the content does not bring the music
  // back up.
  runFor(4.0);
  EXPECT_DOUBLE_EQ(engine::audioEngine().getMusicVolume(), 0.2);
}

TEST_F(ChapterSettlement, TheDpsButtonOpensTheStatisticsOnlyWhenTheRouterHadThem) {
  ASSERT_NO_FATAL_FAILURE(open());
  finish(victory({chapterRec(ERK_Coin, 1050, 50)}));
  auto c = result();
  ASSERT_TRUE(c);
  runFor(4.0);
  // No statistics were given to the router for this battle, so the call must open no screen.
  c->openDps();
  EXPECT_TRUE(ScenesM->realNamesOf(UIDpsResultController::kName).empty());
  c->onNext();
  // Lets the first battle and its result close before a second battle starts in the same fixture.
  for (int i = 0; i < 4; ++i) pump();

  ASSERT_NO_FATAL_FAILURE(open());
  DpsData d;
  d.role.emplace_back();
  d.role[0].id = 1;
  d.role[0].damage = 500;
  d.enemy.emplace_back();
  d.enemy[0].id = 10001;
  d.enemy[0].damage = 200;
  // Handed to the router before finish(), because the result screen has to find the statistics
  // when the battle's answer opens it.
  screen()->net()->router()->setDpsData(d);
  finish(victory({chapterRec(ERK_Coin, 1050, 50)}));
  c = result();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->dpsType(), 1);
  runFor(4.0);
  c->openDps();
  // The scene manager registers a screen under a real name of its own, so the open one is looked
  // up through the base name.
  const auto names = ScenesM->realNamesOf(UIDpsResultController::kName);
  ASSERT_EQ(names.size(), 1u);
  auto stats = std::dynamic_pointer_cast<UIDpsResultController>(ScenesM->screenOf(names[0])->controllerPtr());
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->ourRows().size(), 1u);
  // On the result screen's own layer.
  EXPECT_EQ(ScenesM->screenOf(names[0])->getLayer(), c->uiC()->getLayer());
}

TEST_F(ChapterSettlement, AHiredHeroHasATileWithItsMarkButNoBar) {
  nlohmann::json block = {{"ID", 2}, {"Lvl", 30}, {"Color", 4}, {"Star", 3}};
  // Gives the union model hero 2 of player 777, the same pair that the hired slot below refers to.
  UnionM->setOneMcryMoreInfo(777, 2, block);
  ASSERT_NO_FATAL_FAILURE(open());
  // The fight's line-up as the router reads it: hero 2 hired from player 777.
  LineUp l;
  l.set(1, FmtSlot(SlotRecord{Player->getID(), 1}));
  l.set(2, FmtSlot(SlotRecord{777, 2}));
  // Comes after open(), which starts the battle with its own line-up, and before finish(), when
  // the router reads the fight's line-up.
  FmtM->setFight(l);
  // The answer gives experience to hero 2 on purpose: a hired hero gets no bar even with a record
  // of its own.
  finish(victory({chapterRec(ERK_Coin, 1050, 50), chapterRec(ERK_Exp, 5, 30, 2, 30)}));
  auto c = result();
  ASSERT_TRUE(c);
  ASSERT_EQ(c->battle().size(), 2u);
  // Slots are read last to first.
  EXPECT_TRUE(c->battle()[0].mcry);
  EXPECT_EQ(c->battle()[0].id, 2);
  EXPECT_FALSE(c->battle()[1].mcry);
  runFor(4.0);
  HeroUI* hired = c->teamList()->getItemByID(2);
  ASSERT_TRUE(hired);
  EXPECT_FALSE(hired->bar());
  EXPECT_TRUE(hired->seekByName("mcryMark"));
  // The hired hero's tile has the larger y, so it is not level with the player's own hero.
  EXPECT_GT(hired->getPosition().y, c->teamList()->getItemByID(1)->getPosition().y);
}

TEST_F(ChapterSettlement, APerfectTrialShowsTheHostAndTheDoubleMarkAndATapClearsTheRecord) {
  // An id just above TRIAL_START_INS_ID belongs to the trial family, the one whose host comments
  // on the result.
  ASSERT_NO_FATAL_FAILURE(open({TRIAL_START_INS_ID + 1, 0}));
  nlohmann::json answer = victory({chapterRec(ERK_Coin, 1050, 50)});
  answer["InsType"] = INS_TYPE_SPE;
  finish(answer);
  auto c = result();
  ASSERT_TRUE(c);
  ASSERT_TRUE(c->speInsInfo());
  // finish() leaves the only monster at 0 health by default, and a win with no enemy alive is the
  // perfect one.
  EXPECT_EQ(c->speInsInfo()->getResultType(), std::optional<std::string>("msg_win_perfect"));
  // The host panel is created with the screen but shown only together with the content.
  EXPECT_FALSE(c->speInsInfo()->isVisible());
  runFor(4.5);
  EXPECT_TRUE(c->speInsInfo()->isVisible());
  // No double-drop activity runs in this test; the mark comes from the perfect trial alone.
  EXPECT_TRUE(c->doubleMark());
  ASSERT_TRUE(c->speInsInfo()->speaker());
  EXPECT_EQ(c->speInsInfo()->speaker()->getString(), getLangTxt("神圣骑士") + ":");
  auto* touch = c->speInsInfo()->seekByNameAs<engine::ui::Widget>("speInsTouch");
  ASSERT_TRUE(touch);
  touch->simulateTouch(engine::ui::TouchEventType::Began);
  touch->simulateTouch(engine::ui::TouchEventType::Ended);
  // One tap on the panel both clears the shared record and takes the panel off the screen.
  EXPECT_FALSE(currentSpeInsSettlement());
  EXPECT_FALSE(c->speInsInfo()->getParent());
  // The double mark reads like a button: a tap on it says what it means.
  EXPECT_TRUE(c->doubleMark()->isTouchEnabled());
  c->doubleMark()->simulateTouch(engine::ui::TouchEventType::Began);
  c->doubleMark()->simulateTouch(engine::ui::TouchEventType::Ended);
  // The hint appears as a toast somewhere under the running scene, so the whole scene is searched
  // for its text.
  const auto toasts = orv::test::toastsUnder(*director->getRunningScene());
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), getLangTxt(UIChapterSettlementController::kDoubleTip)), toasts.end());
}

TEST_F(ChapterSettlement, TheHostsLineFollowsTheFamilyAndTheOutcome) {
  // type is empty where no host speaks. bossD matters only for a trial win that leaves an enemy
  // alive: 1 gives the boss line and 0 the normal one.
  struct Case {
    int insId;
    int ret;
    bool enemyAlive;
    int bossD;
    std::optional<std::string> type;
  };
  const std::vector<Case> cases{
      {TRIAL_START_INS_ID + 1, BWIN, false, 0, "msg_win_perfect"},
      {TRIAL_START_INS_ID + 1, BWIN, true, 1, "msg_win_normal_killboss"},
      {TRIAL_START_INS_ID + 1, BWIN, true, 0, "msg_win_normal"},
      {TRIAL_START_INS_ID + 1, BLOSE, true, 0, "msg_lose"},
      {TRIAL_START_INS_ID + 1, BLOSE_TIMEOUT, true, 0, std::nullopt},
      // The bone family ignores the boss.
      {BONE_START_INS_ID + 2, BWIN, true, 1, "msg_win_normal"},
      {BONE_START_INS_ID + 2, BWIN, false, 1, "msg_win_perfect"},
      // The middle families have no host.
      {MAN_START_INS_ID + 1, BWIN, false, 0, std::nullopt},
      {1, BWIN, false, 0, std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.insId);
    SpeInsSettlementData r;
    SpeInsSettlementData::BattleOver b;
    b.insID = {k.insId, 0};
    b.ret = k.ret;
    b.bossD = k.bossD;
    // One monster is enough: 50 health left means an enemy survived, 0 that all are dead.
    b.enemyHeroHPMPInfo = std::vector<EndHpMp>{{1, 800, k.enemyAlive ? 50.0 : 0.0, 0}};
    r.setDataByBattleOver(b);
    EXPECT_EQ(SpeInsInfo::resultTypeOf(r), k.type);
    // The panel takes no argument and reads the shared record, so it must be set before create().
    currentSpeInsSettlement() = r;
    auto panel = SpeInsInfo::create();
    EXPECT_EQ(panel->getResultType(), k.type);
    // Without a result type the panel is empty.
    EXPECT_EQ(panel->getChildren().empty(), !k.type.has_value());
    if (k.type) {
      // Each type that a case produces must also have words for its family, or the host would have
      // nothing to say.
      EXPECT_TRUE(SpeInsInfo::wordsOf(r.getSpeInsType(), *k.type));
    }
  }
  // The record outlives this test's objects, so it is cleared for whatever runs next.
  currentSpeInsSettlement().reset();
}

TEST_F(ChapterSettlement, AHeroBarFillsOncePerLevelAndStopsFullAtThePlayersLimit) {
  // The needs are read from the upgrade table, so the cases below stay on the level boundaries
  // when the table changes.
  const int need5 = props::heroupgradeprop().getToNextLvlNeedHeroExp(5);
  const int need6 = props::heroupgradeprop().getToNextLvlNeedHeroExp(6);
  const int need12 = props::heroupgradeprop().getToNextLvlNeedHeroExp(12);
  ASSERT_GT(need5, 0);
  // rises counts the levels gained, and full tells that the bar stopped at the player's limit
  // instead of moving on.
  struct Case {
    int from;
    int64_t old, gain;
    int playerLvl;
    int rises;
    bool full;
  };
  const std::vector<Case> cases{
      {5, 0, need5 / 2, 60, 0, false},
      {5, 0, need5, 60, 1, false},
      {5, 10, need5 - 10 + need6 + 1, 60, 2, false},
      // Level 13 is above the player's 12 and at least 10: the bar stops full.
      {12, 0, need12 * 3, 12, 0, true},
      // Below level 10 the player's level does not hold a hero back.
      {5, 0, need5, 1, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.from * 1000 + k.rises);
    // A gain of exactly need5 from 0 already rises once, so the boundary counts as reached. In the
    // third case need5 - 10 ends level 5, need6 ends level 6 and 1 point is left, giving two rises
    // and level 7.
    const auto plan = HeroUI::planBar(k.from, k.old, k.gain, k.playerLvl);
    EXPECT_EQ(plan.rises, k.rises);
    EXPECT_EQ(plan.full, k.full);
    EXPECT_EQ(plan.endLvl, k.from + k.rises);
  }
  // A limited tile plays no level-up, reads "Exp 已满" and stands full.
  auto tile = HeroUI::create({1, 12, 10, 1, false}, 12);
  // The tile has to be in the running scene, otherwise runFor() would not advance its bar.
  director->getRunningScene()->addChild(tile);
  tile->setExpVisible(12, 0, need12 * 3, 0, 1);
  runFor(0.2);
  EXPECT_TRUE(tile->expFull());
  EXPECT_EQ(tile->levelUps(), 0);
  EXPECT_EQ(tile->bar()->label().getString(), getLangTxt("Exp 已满"));
  EXPECT_FLOAT_EQ(tile->bar()->getPercent(), 100);
}

TEST_F(ChapterSettlement, AHerosBarReadsInTheBuildsLanguageAsItGainsAndWhenItIsFull) {
  const int need12 = props::heroupgradeprop().getToNextLvlNeedHeroExp(12);
  test::inEachLanguage([&](const std::string& language) {
    const bool english = language == "en";
    // The player's level of 60 leaves this hero room to grow, so the bar shows the gain. The
    // second tile differs in its limit of 12 and a larger gain, and ends full.
    auto gaining = HeroUI::create({1, 12, 10, 1, false}, 60);
    director->getRunningScene()->addChild(gaining);
    gaining->setExpVisible(12, 0, 15, 0, 1);
    // The bar puts its own blank before the line.
    EXPECT_EQ(gaining->bar()->label().getString(), english ? " Exp: +15" : " 经验 +15");
    auto full = HeroUI::create({1, 12, 10, 1, false}, 12);
    director->getRunningScene()->addChild(full);
    full->setExpVisible(12, 0, need12 * 3, 0, 1);
    runFor(0.2);
    EXPECT_EQ(full->bar()->label().getString(), english ? "Exp Full" : "经验已满");
    // Both tiles are removed in each pass, so none written in one language is left in the scene
    // for the next.
    gaining->removeFromParent();
    full->removeFromParent();
  });
}

TEST_F(ChapterSettlement, AVictoryTitleWithoutStarsMovesAtOnce) {
  // Shared by both effects, so the final value of 2 shows that each called back once.
  int done = 0;
  auto none = SuccessEffectUI::create([&done] { ++done; });
  auto three = SuccessEffectUI::create([&done] { ++done; });
  director->getRunningScene()->addChild(none);
  director->getRunningScene()->addChild(three);
  // Both start in the same frame, so the only difference in their finishing time is the wait for
  // stars.
  none->play(0);
  three->play(3);
  // The word is the screen's, written over the shipped plate.
  ASSERT_NE(none->titleArmature(), nullptr);
  ASSERT_NE(none->word(), nullptr);
  EXPECT_EQ(none->word()->getString(), getLangTxt("胜利"));
  // The word must be drawn above the plate, or the plate would cover it.
  EXPECT_GT(none->word()->getLocalZOrder(), none->titleArmature()->getLocalZOrder());
  // The plate's movement, then the move: both end together, the stars after.
  for (int i = 0; i < 500 && !none->finished(); ++i) runFor(0.01);
  EXPECT_TRUE(none->finished());
  EXPECT_FALSE(three->finished());  // waits for its stars
  runFor(SuccessEffectUI::kStarWait);
  EXPECT_TRUE(three->finished());
  EXPECT_EQ(three->starsCalled(), 3);
  EXPECT_EQ(none->starsCalled(), 0);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(none->light());
  // Zero stars have no movement at all, while two stars give two frames, one for each star.
  EXPECT_FALSE(SuccessEffectUI::starMovementFor(0));
  EXPECT_EQ(SuccessEffectUI::starMovementFor(2)->frames, (std::vector<int>{2, 5}));
}

// ---- pictures ----

// The double-drop activities, as the server's activity table turns them on.
class ChapterDoubleDrop : public ChapterSettlement {
 protected:
  // Runs an activity of `type` from an hour ago to a day ahead (the table
  // comes over the loopback server, as after the activity menu opens).
  void runActivity(int64_t type) {
    ASSERT_TRUE(ActivityM);
    // The time zone difference is taken off the client's clock before the table's start and end
    // are built from it, so the activity's window surrounds the present.
    const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    const nlohmann::json row{{"ActID", 1},       {"Idx", 1},           {"ShowOrder", 1},
                             {"ActKind", 0},     {"ActDays", 7},       {"ActType", type},
                             {"DailyFlag", 1},   {"StartTime", now - 3600}, {"EndTime", now + 86400},
                             {"ActTitle", "A"},  {"EncIf", {{"EncInfo", nlohmann::json::array()}}}};
    // Registered before the fetch below, which sends the request this answers.
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                nlohmann::json{{"ErrCode", 0}, {"SerVerNum", 1}, {"ActLst", {row}}}.dump());
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    // The table arrives over later loop turns. The wait ends as soon as the model has it and gives
    // up after 400 pumps, where the assertion below reports the failure.
    for (int i = 0; i < 400 && !ActivityM->isInitedPropFromSer(); ++i) pump();
    ASSERT_TRUE(ActivityM->isInitedPropFromSer());
  }
  // A won fight of `ins` while `type` runs; whether the result shows the mark.
  void winWhile(int64_t type, InsKey ins, bool marked) {
    // open() comes first because it makes the connection the activity table is fetched over. The
    // activity must then be running before finish() opens the result screen.
    ASSERT_NO_FATAL_FAILURE(open(ins));
    ASSERT_NO_FATAL_FAILURE(runActivity(type));
    finish(victory({chapterRec(ERK_Coin, 1050, 50)}));
    auto c = result();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->doubleMark());  // nothing before the content
    runFor(4.5);
    EXPECT_TRUE(c->nextButton()->isVisible());
    // Compares both ways, so a mark that should not be there fails just like one that is absent.
    EXPECT_EQ(c->doubleMark() != nullptr, marked);
  }
};

TEST_F(ChapterDoubleDrop, TheNormalDoubleMarksACampaignVictory) {
  winWhile(luaDefine::ACT_NormalIns_Goods_Double, {1, 1}, true);
  // Asks the model too, which shows that the mark came with an activity the model itself regards
  // as active.
  EXPECT_TRUE(ActivityM->checkNormalInsDoubleIsActive());
}

TEST_F(ChapterDoubleDrop, TheNormalDoubleLeavesAnEliteVictoryUnmarked) {
  // Instance 10001 is an elite one, and the normal activity must not reach it.
  winWhile(luaDefine::ACT_NormalIns_Goods_Double, {10001, 1}, false);
}

TEST_F(ChapterDoubleDrop, TheEliteDoubleMarksAnEliteVictoryOnly) {
  winWhile(luaDefine::ACT_HeroIns_Goods_Double, {10001, 1}, true);
}

TEST_F(ChapterDoubleDrop, TheEliteDoubleLeavesANormalVictoryUnmarked) {
  winWhile(luaDefine::ACT_HeroIns_Goods_Double, {1, 1}, false);
}

// The base fixture is built before the members, so the director that shots refers to already
// exists.
class ChapterSettlementShots : public ChapterSettlement {
 protected:
  ChapterSettlementShots() : ChapterSettlement(engine::HeadlessOptions{true, 1136, 640}) {
    // Replaces the text service with one that draws real fonts, so that the kept pictures contain
    // readable text.
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  ShotKeeper shots{*director, "battle-results-shots"};
};

TEST_F(ChapterSettlementShots, AVictoryAndADefeat) {
  Player->getData()->lvl = 60;
  ASSERT_NO_FATAL_FAILURE(open());
  std::vector<nlohmann::json> recs{chapterRec(ERK_Coin, 1050, 50), chapterRec(ERK_Exp, 5, 400, 1, 2)};
  // Eight different ids, 12001 to 12008, so the items do not merge and the list is shown with
  // eight icons.
  for (int i = 0; i < 8; ++i) recs.push_back(chapterRec(ERK_Item, 1, 1, 12001 + i));
  finish(victory(recs));
  ASSERT_TRUE(result());
  // Long enough for the reveal, the stars and the hero bars, so the picture shows the settled
  // screen.
  runFor(5.0);
  EXPECT_GT(shots.keep("victory.png", {500, 150, 600, 340}), 4u);
  // The victory has to close completely before the defeat can be fought and pictured in the same
  // fixture.
  result()->onNext();
  for (int i = 0; i < 4; ++i) pump();

  ASSERT_NO_FATAL_FAILURE(open());
  finish(defeat(0), BLOSE, 0);
  ASSERT_TRUE(result());
  runFor(4.0);
  EXPECT_GT(shots.keep("defeat.png", {380, 150, 700, 340}), 4u);
}

}  // namespace
}  // namespace orv::app::battlem_test
