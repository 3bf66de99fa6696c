// The top bar of a running battle screen: the clock, its warning and the
// time-out rules, the monster and box counters, the demon invasion's stars
// and extra coins, the union and world-boss damage counters, the start
// animation and the special-instance prompt.
#include <tuple>
#include <vector>

#include "BattleFixture.h"

#include "app/battle/BSBattle.h"
#include "app/battle/hero/BHero.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/BattleM.h"
#include "app/props/evilbaseprop.h"
#include "app/props/instanceprop.h"
#include "app/props/monsterprop.h"
#include "app/props/unionbaseprop.h"
#include "app/uitab/uiBattle/UIBCardStars.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/devworld/ShotKeeper.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "support/CampaignProgress.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::battlem_test {
namespace {

// The time is cut down to the whole second, so 299.5 reads 04:59 and 59.99 stays 00:59 instead of
// rounding up to a minute. Negative input is held at 00:00, and minutes may fill both digits, as
// 600.2 giving 10:00 shows.
TEST(BattleClockFormat, MinutesAndSecondsAreWholeAndTwoDigitsEach) {
  struct Case {
    double seconds;
    const char* shown;
  };
  for (const Case c : {Case{299.5, "04:59"}, Case{300, "05:00"}, Case{59.99, "00:59"}, Case{0, "00:00"},
                       Case{-3, "00:00"}, Case{600.2, "10:00"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(UIBPlayer::formatBTime(c.seconds), c.shown);
  }
}

// Bar 1 is the top fifth of the hit points and bar 5 the last. With a maximum of 1000 a bar is 200
// wide: 700 lies in bar 2 (600 to 800), half full. A value on a border stays on the upper bar at 0
// percent, so 400 is bar 3 and not a full bar 4. With 1001 the width is rounded up to 201, four
// lower bars take 804, and 1000 leaves 196 of 201 on bar 1. A maximum of 0 must give the empty
// last bar rather than a division by zero.
TEST(BattleBossBars, FiveBarsFromTheTopWithAFullBossOnAWholeFirstBar) {
  struct Case {
    double max, cur;
    int bar;
    double perc;
  };
  for (const Case c : {Case{1000, 1000, 1, 100}, Case{1000, 700, 2, 50}, Case{1000, 400, 3, 0},
                       Case{1000, 199, 5, 99.5}, Case{1000, 0, 5, 0}, Case{1001, 1000, 1, 100 * 196.0 / 201},
                       Case{0, 0, 5, 0}}) {
    SCOPED_TRACE(testing::Message() << c.max << " " << c.cur);
    const auto b = UIBPlayer::getBossHpBarIdx(c.max, c.cur);
    EXPECT_EQ(b.bar, c.bar);
    EXPECT_DOUBLE_EQ(b.perc, c.perc);
  }
}

// A value from the table wins over the damage and loses its fraction, so 250.7 pays 250 although a
// tenth of 1000 would be 100. Without a value the tenth is cut down as well: 1009 pays 100.
TEST(BattleModeCounters, CoinsFollowTheTableOrAreATenthOfTheDamage) {
  EXPECT_EQ(UIBPlayer::coinsOfHurt(std::nullopt, 1000), 100);
  EXPECT_EQ(UIBPlayer::coinsOfHurt(std::nullopt, 1009), 100);
  EXPECT_EQ(UIBPlayer::coinsOfHurt(250.7, 1000), 250);
  // The shipped invasion rule: 0 below 10 kills, 1 below 30, 2 below 50, 3 from 50.
  for (const auto& [kills, score] : {std::pair{9, 0}, {10, 1}, {29, 1}, {30, 2}, {49, 2}, {50, 3}, {51, 3}})
    EXPECT_EQ(UIBPlayer::evilScore(kills), score) << kills;
  // The extra coins per kill grow with the level passed in: 100 + 10 * 12 = 220. The invasion test
  // further down works out the same sum from the player's level.
  EXPECT_EQ(props::evilbaseprop().extEnemyGetCoin(12), 220);
}

class BattleTopBar : public BattleFixture {
 protected:
  explicit BattleTopBar(engine::HeadlessOptions options = {}) : BattleFixture(options) {}
  // Starts a battle and returns once it runs. The connection is made the first time and then
  // reused, so a test may open a second battle. The arguments `mode` and `ins` overwrite those two
  // fields of `p`; its other fields pass through. There must be at least one monster, because the
  // first entry is written to below.
  void open(InsKey ins = {1, 0}, int mode = EPVP_PVEIns, BattleParams p = {}, int monsters = 2) {
    if (!peer.hasClient()) {
      ASSERT_NO_FATAL_FAILURE(connect());
    }
    p.PvpType = mode;
    p.insID = ins;
    std::vector<int> slots;
    SideBattleData enemy;
    // Enemy ids count up from 10001 and positions from 1, so the first unit is monster 10001, the
    // id the portrait test looks up.
    for (int i = 0; i < monsters; ++i) enemy.HeroIf.push_back(monster(10001 + i, i + 1));
    enemy.HeroIf[0].Star = firstStar;
    enemy.HeroIf[0].Color = firstColor;
    BattleM->battle(mySide({1, 2}), enemy, p, {});
    load();
    ASSERT_TRUE(BattleM->session().running());
    // With the engine's own loop stopped, no blow or death from the fight can move the counters,
    // and the tests feed the view by direct calls.
    BattleM->unscheduleCliRun();
  }
  // Set these before calling open(), which copies them into the battle data; a later change does
  // not reach the running battle.
  int firstStar = 0, firstColor = 0;  // of the first enemy unit
  UIBPlayer& my() { return *screen()->player1(); }
  // Takes the first entry in the list's own order and needs a list that is not empty. The tests
  // that rely on a particular unit open the battle with one monster.
  std::shared_ptr<UIBHero> enemyUnit() { return screen()->player2()->heroLst().begin()->second; }
  engine::Node* node(const char* name) { return screen()->uiWidget()->seekByName(name); }
  engine::Node* nodeIn(const char* parent, const char* name) { return node(parent)->seekByName(name); }
  // Gives the string of either label class. A missing node or one of another class yields an empty
  // string, so a comparison with real text fails instead of crashing.
  std::string text(engine::Node* n) {
    if (auto* b = dynamic_cast<engine::ui::TextBMFont*>(n)) return b->getString();
    if (auto* t = dynamic_cast<engine::ui::Text*>(n)) return t->getString();
    return "";
  }
};

// The battle is opened as an instance and then switched to a duel, because the duel's clock must
// show the time-out without deciding the result itself.
TEST_F(BattleTopBar, TheDuelClockCountsDownBlinksBelowTwentySecondsAndAtZeroOnlyShowsTheTimeOut) {
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(text(node("BitmapLabel_Time")), UIBPlayer::formatBTime(my().bTime()));
  // The duel's clock runs on the monotonic clock (the server ends it).
  BattleM->pvpType = EPVP_Ladder;
  while (my().bTime() > 20.5) frame(0.5);
  // The half-second steps stop just above 20 s; tenths then approach the border closely, so the
  // flag is checked right up to it. When the loop ends the clock already reads below 20, but the
  // warning waits for the next frame.
  while (my().bTime() >= 20) {
    EXPECT_FALSE(my().timeArmFlag());
    frame(0.1);
  }
  EXPECT_FALSE(node("Image_TimeOut")->isVisible());
  frame(0.1);  // the first frame below 20 s
  EXPECT_TRUE(my().timeArmFlag());
  EXPECT_TRUE(node("Image_TimeOut")->isVisible());
  EXPECT_EQ(text(node("BitmapLabel_Time")), "00:19");
  while (my().bTime() > 0) frame(0.5);
  EXPECT_EQ(text(node("BitmapLabel_Time")), "00:00");
  // The clock text reaches zero one frame before the over flag is set, so both states are checked
  // separately.
  EXPECT_FALSE(uibGlobals().BATTLEOVERFLAG);
  frame(0.1);
  EXPECT_TRUE(uibGlobals().BATTLEOVERFLAG);
  EXPECT_TRUE(node("Image_TimeOut")->isVisible());
  // The blinking changes the picture's opacity; once the time is out it has to rest fully opaque.
  EXPECT_EQ(node("Image_TimeOut")->getOpacity(), 255);
  EXPECT_FALSE(BattleM->session().exitResult());  // the duel's end is the server's
  // Puts back the mode that open() set, so that the screen is taken down under the mode it was
  // built with.
  BattleM->pvpType = EPVP_PVEIns;
}

TEST_F(BattleTopBar, TheClockIsCorrectedOnlyWhenMoreThanTenSecondsOff) {
  ASSERT_NO_FATAL_FAILURE(open());
  const double limit = my().limitBTime();
  const double left = my().bTime();
  // changBTime takes the time already fought, not the time left, so the view's own reading is
  // turned round first. No frame runs between these calls, which is why exact values can be
  // compared.
  const double engineTime = limit - left;
  my().changBTime(engineTime + 10);
  EXPECT_DOUBLE_EQ(my().bTime(), left);
  // A difference of exactly 10 s was ignored above; 10.5 s is past the tolerance, and the whole
  // difference is applied, not just the part above ten.
  my().changBTime(engineTime + 10.5);
  EXPECT_DOUBLE_EQ(my().bTime(), left - 10.5);
  my().changBTime(limit + 50);  // floored at 0
  EXPECT_EQ(my().bTime(), 0);
}

TEST_F(BattleTopBar, EachBattleReadsItsOwnLimitAndABattleWithoutARowRunsThreeHundredSeconds) {
  const props::InstanceRow* row = props::instanceprop().getProp(1, 0);
  ASSERT_TRUE(row && !row->MaxBattleTime.empty());
  ASSERT_NO_FATAL_FAILURE(open({1, 0}));
  EXPECT_DOUBLE_EQ(my().limitBTime(), row->MaxBattleTime.front());
  // The first screen has to go before the second battle opens, because my() reads whichever screen
  // is current.
  closeBattleScreen();
  ASSERT_NO_FATAL_FAILURE(open({9999, 0}));
  EXPECT_DOUBLE_EQ(my().limitBTime(), 300);
  // No scene objects: the monster counter counts nothing in the row.
  EXPECT_EQ(my().maxMonsterNum(), 0);
  EXPECT_EQ(my().curMonsterNum(), 0);
}

// The rules depend on the battle kind and the instance id, so one running battle serves for all
// the cases by changing those two fields. Trial and bone put BWIN first and BLOSE third; the
// others turn this round. The union loses plainly, while campaign and escort report BLOSE_TIMEOUT.
TEST_F(BattleTopBar, TheTimeOutRulesGiveEachKindItsResult) {
  ASSERT_NO_FATAL_FAILURE(open());
  using R = UIBPlayer::TimeOutRet;
  struct Case {
    const char* what;
    int mode, ins;
    R ret;
  };
  const Case cases[] = {
      {"trial", EPVP_PVEIns, luaDefine::TRIAL_START_INS_ID + 1, {BWIN, 0, BLOSE, 0}},
      {"bone", EPVP_PVEIns, luaDefine::BONE_START_INS_ID + luaDefine::MAX_SPE_INS_DIFFICULTY, {BWIN, 0, BLOSE, 0}},
      {"union", EPVP_UnionIns, 1, {BLOSE, 0, BWIN, 0}},
      {"campaign", EPVP_PVEIns, 1, {BLOSE_TIMEOUT, 0, BWIN, 0}},
      {"escort", EPVP_Escort, 30001, {BLOSE_TIMEOUT, 0, BWIN, 0}},
  };
  // Kept so that the real instance can be put back after the loop, before the screen is taken
  // down.
  const InsKey kept = BattleM->BattleInsID;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleM->pvpType = c.mode;
    BattleM->BattleInsID = {c.ins, 0};
    EXPECT_EQ(my().getTimeOutBRet(), c.ret);
  }
  BattleM->pvpType = EPVP_PVEIns;
  BattleM->BattleInsID = kept;
}

TEST_F(BattleTopBar, TheMonsterCounterCountsDownRisesForARevivalAndStopsAtZero) {
  ASSERT_NO_FATAL_FAILURE(open({1, 0}));
  const props::InstanceRow* row = props::instanceprop().getProp(1, 0);
  ASSERT_TRUE(row && row->MonsterCfg);
  // The total comes from the instance's row, its formation plus its timed monsters, and not from
  // the two enemies that open() sends.
  const int max = static_cast<int>(row->MonsterCfg->fmt.size() + row->MonsterCfg->timing.size());
  ASSERT_GT(max, 0);
  EXPECT_EQ(my().maxMonsterNum(), max);
  EXPECT_EQ(my().curMonsterNum(), max);
  EXPECT_EQ(text(nodeIn("Image_MonsterBG", "BitmapLabel_LimitNum")), std::to_string(max));
  auto unit = enemyUnit();
  my().onMonsterDead(*unit);
  EXPECT_EQ(my().curMonsterNum(), max - 1);
  EXPECT_EQ(text(nodeIn("Image_MonsterBG", "BitmapLabel_CurNum")), std::to_string(max - 1));
  my().onMonsterAlive(*unit);
  EXPECT_EQ(my().curMonsterNum(), max);
  // Runs max + 1 times, one death more than there are monsters left. The extra one must leave the
  // counter at 0 and write a log line.
  for (int i = 0; i <= max; ++i) my().onMonsterDead(*unit);
  EXPECT_EQ(my().curMonsterNum(), 0);
  EXPECT_TRUE(logs.contains("curMonsterNum < 0"));
  // The box counter shows 0 in the PvE view.
  EXPECT_TRUE(node("Image_BoxBG")->isVisible());
  EXPECT_EQ(text(node("BitmapLabel_BoxNum")), "0");
}

// Drawn by the software renderer, the pictures kept.
class BattleTopBarShots : public BattleTopBar {
 protected:
  // Drawing is switched on at 1136 by 640, and a text service with real fonts is installed, since
  // the label boxes measured below depend on real glyph widths.
  BattleTopBarShots() : BattleTopBar(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  ShotKeeper shots{*director, "battle-top-bar-shots"};
};

TEST_F(BattleTopBarShots, ACampaignBattleShowsItsClockCountersAndControls) {
  // The campaign progress is set before the battle opens, so that the controls are built from it.
  orv::test::setCampaign(7, 0, 0, {{2, 2}});
  ASSERT_NO_FATAL_FAILURE(open({1, 0}));
  runFor(0.5);
  EXPECT_GT(shots.keep("campaign-top-bar.png", {0, 560, 1136, 80}), 2u);
  my().onPause();
  runFor(0.5);
  // The cut-out is centred across the picture: 400 to its left, 336 wide, and 1136 - 736 = 400 to
  // its right.
  EXPECT_GT(shots.keep("campaign-pause-panel.png", {400, 200, 336, 280}), 2u);
}

TEST_F(BattleTopBarShots, ThePauseSwitchesWordsStandBesideTheirLightsInsideTheirButtonsInBothLanguages) {
  // The whole body runs once per language, because word widths differ. A failed ASSERT in here
  // leaves the lambda, not the test function.
  orv::test::inEachLanguage([&] {
    ASSERT_NO_FATAL_FAILURE(open({1, 0}));
    my().onPause();
    runFor(0.5);
    for (const auto& [button, light, words] :
         {std::tuple{"Button_BulletTime", "Image_BulletTime", std::vector{"Label_BulletDsc", "Label_BulleOpenClose"}},
          std::tuple{"Button_SRang", "Image_SRang", std::vector{"Label_SRangDsc", "Label_SRangOpenClose"}}}) {
      SCOPED_TRACE(button);
      const engine::Rect buttonBox = orv::test::worldBox(*node(button));
      const engine::Rect lightBox = orv::test::worldBox(*nodeIn(button, light));
      for (const char* name : words) {
        auto* label = dynamic_cast<engine::ui::Text*>(nodeIn(button, name));
        ASSERT_NE(label, nullptr) << name;
        // An empty label has no width worth measuring and could pass the two edge checks below
        // without showing any word.
        ASSERT_FALSE(label->getString().empty()) << name;
        const engine::Rect box = orv::test::worldBox(*label);
        EXPECT_GE(box.minX(), lightBox.maxX()) << name << " \"" << label->getString() << "\" stands on the light";
        EXPECT_LE(box.maxX(), buttonBox.maxX()) << name << " \"" << label->getString() << "\" leaves its button";
      }
    }
    // Leaves the pause before the next language starts another battle, so that onPause() again
    // begins from a running one.
    my().onResume();
    runFor(0.5);
  });
}

// A bar holds 20 percent of the hit points, so bar 2 spans 80 down to 60 percent and 70 percent is
// its middle.
TEST_F(BattleTopBarShots, AWorldBossAtSeventyPercentShowsBarTwoAtHalf) {
  ASSERT_NO_FATAL_FAILURE(open({luaDefine::WORLDBOSS_INS_ID, 0}, EPVP_Boss, {}, 1));
  auto boss = enemyUnit();
  ASSERT_TRUE(boss->bossBFlag());
  const double max = boss->maxHp();
  ASSERT_GT(max, 0);
  EXPECT_EQ(my().bossShownBar(), 1);
  // 30 % of the HP goes in one blow: bar 1 empties, then bar 2 runs to half.
  my().onBosshpChangeBar(max, max, -0.3 * max);
  // The call itself moves nothing yet: the bar runs down over the following frames, and the new
  // index appears after the animation.
  EXPECT_EQ(my().bossShownBar(), 1);
  runFor(1.0);
  EXPECT_EQ(my().bossShownBar(), 2);
  EXPECT_EQ(UIBPlayer::getBossHpBarIdx(max, 0.7 * max).bar, 2);
  // The clock stands beside the automatic-play control and still runs.
  EXPECT_EQ(node("Image_TimeBG")->getParent(), node("Panel_Auto"));
  EXPECT_TRUE(node("Image_TimeBG")->isVisible());
  EXPECT_GT(shots.keep("world-boss-70.png", {0, 560, 420, 80}), 2u);
}

TEST_F(BattleTopBarShots, TheDemonInvasionLightsItsStarsAndPaysExtraCoinsFromTheFiftyFirstKill) {
  BattleParams p;
  ASSERT_NO_FATAL_FAILURE(open({luaDefine::EVIL_WUGONG_INS_ID, 0}, EPVP_DevilInvade, p));
  ASSERT_TRUE(BattleM->unlimitMonster());
  EXPECT_TRUE(node("Panel_UnlimitM")->isVisible());
  EXPECT_FALSE(nodeIn("Image_MonsterBG", "BitmapLabel_LimitNum")->isVisible());
  EXPECT_EQ(my().curMonsterNum(), 0);
  // The same sum as in the table test: a player of level 12 would get 220 per extra kill.
  const double perKill = 100 + 10 * static_cast<double>(Player->getLvl());
  EXPECT_DOUBLE_EQ(my().extCoinNumKillOneMonster(), perKill);
  auto unit = enemyUnit();
  // A star counts as lit by the name of its texture; a node that is missing or is no image counts
  // as unlit.
  auto lit = [&](int n) {
    auto* star = dynamic_cast<engine::ui::ImageView*>(nodeIn("Panel_UnlimitM", ("Image_Star" + std::to_string(n)).c_str()));
    return star && star->getTexture().name == "res/common/texture/star_ins.png";
  };
  for (int k = 1; k <= 9; ++k) my().onMonsterDead(*unit);
  EXPECT_FALSE(lit(1));
  my().onMonsterDead(*unit);  // 10
  EXPECT_TRUE(lit(1));
  // Ends at 49 kills, past the second threshold of 30 and one short of the third at 50.
  for (int k = 11; k <= 49; ++k) my().onMonsterDead(*unit);
  EXPECT_TRUE(lit(2));
  EXPECT_FALSE(lit(3));
  // The fiftieth kill lights the last star but pays nothing yet; payment starts one kill later, so
  // the two borders are checked apart.
  my().onMonsterDead(*unit);  // 50
  EXPECT_TRUE(lit(3));
  EXPECT_FALSE(nodeIn("Panel_UnlimitM", "Image_ExtCoin_BG")->isVisible());
  EXPECT_EQ(uibGlobals().EncExtCoinNum, 0);
  my().onMonsterDead(*unit);  // 51
  EXPECT_EQ(my().curMonsterNum(), 51);
  EXPECT_TRUE(nodeIn("Panel_UnlimitM", "Image_ExtCoin_BG")->isVisible());
  EXPECT_DOUBLE_EQ(uibGlobals().EncExtCoinNum, perKill);
  EXPECT_EQ(text(nodeIn("Image_ExtCoin_BG", "BitmapLabel_Coin")), std::to_string(static_cast<int>(perKill)));
  runFor(1.0);
  EXPECT_GT(shots.keep("invasion-51-kills.png", {0, 470, 420, 80}), 2u);
}

TEST_F(BattleTopBar, TheUnionInstanceShowsTheDamageBeforeAndTheCoinsOfThisBattle) {
  BattleParams p;
  // The damage of earlier battles arrives in p1 and is shown cut down to 4321.
  p.p1 = 4321.7;
  ASSERT_NO_FATAL_FAILURE(open({1, 0}, EPVP_UnionIns, p));
  EXPECT_TRUE(node("Panel_UnionIns")->isVisible());
  EXPECT_FALSE(node("Panel_UnlimitM")->isVisible());
  EXPECT_EQ(text(node("BitmapLabel_Hurt_His")), "4321");
  EXPECT_EQ(text(node("BitmapLabel_Hurt_Cur")), "0");
  my().hurt(1000.5);
  EXPECT_EQ(text(node("BitmapLabel_Hurt_Cur")), "1000");
  // The expected coins are built from the table and the same rule the view uses, so the check
  // holds whether or not the table has a value for this damage.
  const auto byTable = props::unionbaseprop().chlgInsEncCoin(1000.5);
  EXPECT_EQ(text(node("BitmapLabel_Coin_Cur")),
            std::to_string(static_cast<long long>(UIBPlayer::coinsOfHurt(byTable, 1000.5))));
}

TEST_F(BattleTopBar, AWorldBossHidesTheCountersAndTheSpeedUpAndCountsItsDamage) {
  ASSERT_NO_FATAL_FAILURE(open({luaDefine::WORLDBOSS_INS_ID, 0}, EPVP_Boss, {}, 1));
  EXPECT_TRUE(node("Panel_UnionIns")->isVisible());
  // The world boss shares the union's damage panel but has no earlier damage to show, so that part
  // is hidden.
  EXPECT_FALSE(node("Image_His_BG")->isVisible());
  for (const char* name : {"Image_BoxBG", "Image_MonsterBG", "Panel_SpeedUp"}) EXPECT_FALSE(node(name)->isVisible()) << name;
  my().hurt(500);
  EXPECT_EQ(text(node("BitmapLabel_Hurt_Cur")), "500");
}

// A demon invasion against `monsters` monsters of one row, of which the
// test kills some before the clock runs out.
class BattleInvasionTimeOut : public BattleTopBar {
 protected:
  // Does not go through open(), which stops the engine's loop. All the monsters come from one row
  // and stand at positions 1 to `monsters`, which kill() counts through.
  void openInvasion(int monsters) {
    ASSERT_NO_FATAL_FAILURE(connect());
    SideBattleData enemy;
    for (int i = 0; i < monsters; ++i) enemy.HeroIf.push_back(monster(10001, i + 1));
    BattleM->battle(mySide({1, 2}), enemy, paramsOf(EPVP_DevilInvade, {luaDefine::EVIL_WUGONG_INS_ID, 0}), {});
    load();
    ASSERT_TRUE(BattleM->session().running());
    ASSERT_TRUE(BattleM->unlimitMonster());
    // The engine keeps running (a stopped battle has nothing to time out);
    // the kills and the time-out come before its next frame.
  }
  void kill(int count) {
    for (int fmt = 1; fmt <= count; ++fmt) {
      battle::BHero* h = BattleM->session().getHero(0, fmt);
      ASSERT_TRUE(h) << fmt;
      // The damage goes through the engine and not through the view's onMonsterDead, because the
      // report must carry the engine's own count. The blow is meant to exceed any hit points here,
      // and the next line confirms the death.
      h->beHurt(nullptr, 1e9, false, battle::kNoUnit, {});
      ASSERT_TRUE(h->isDead()) << fmt;
    }
  }
  nlohmann::json timeOutReport() {
    // The time-out is called directly instead of waiting for the clock. The pumps then give the
    // report time to arrive, and exactly one is expected.
    my().myTimeOut();
    for (int i = 0; i < 4; ++i) pump();
    auto sent = reports();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? nlohmann::json{} : sent.back();
  }
};

TEST_F(BattleInvasionTimeOut, ThirtyFiveKillsWinWithTwoStars) {
  // One monster more than the kills, so the field is never cleared and the battle can end by time.
  // 35 kills lie between 30 and 49, which is worth two stars.
  ASSERT_NO_FATAL_FAILURE(openInvasion(36));
  ASSERT_NO_FATAL_FAILURE(kill(35));
  const nlohmann::json r = timeOutReport();
  EXPECT_EQ(r["PvpType"], EPVP_DevilInvade);
  EXPECT_EQ(r["BRet"], BWIN);
  EXPECT_EQ(r["Star"], 2);
  EXPECT_EQ(r["P"]["P1"], 35);
  EXPECT_TRUE(uibGlobals().BATTLEOVERFLAG);
  EXPECT_TRUE(node("Image_TimeOut")->isVisible());
}

TEST_F(BattleInvasionTimeOut, NineKillsLose) {
  ASSERT_NO_FATAL_FAILURE(openInvasion(12));
  // Nine is one short of the first threshold of 10, so the time-out is a defeat.
  ASSERT_NO_FATAL_FAILURE(kill(9));
  const nlohmann::json r = timeOutReport();
  EXPECT_EQ(r["BRet"], BLOSE);
  EXPECT_EQ(r["Star"], 1);  // the engine's star 0, reported as 1
  EXPECT_EQ(r["P"]["P1"], 9);
}

// Two stars use places 2 and 3, four use places 2 to 5, and odd counts start at place 1. No stars
// still show one. Above five, the surplus turns stars from the left: 7 gives 7 - 5 = 2, and 99
// stops at 5.
TEST(BattleCardStars, AtMostFiveShowEvenCountsCentredAndEachStarAboveFiveAwakensOne) {
  struct Case {
    int stars, first, count, awakened;
  };
  for (const Case c : {Case{0, 1, 1, 0}, Case{1, 1, 1, 0}, Case{2, 2, 2, 0}, Case{3, 1, 3, 0}, Case{4, 2, 4, 0},
                       Case{5, 1, 5, 0}, Case{6, 1, 5, 1}, Case{7, 1, 5, 2}, Case{10, 1, 5, 5}, Case{99, 1, 5, 5}}) {
    SCOPED_TRACE(c.stars);
    const auto r = bcard::shownStars(c.stars);
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.awakened, c.awakened);
  }
}

TEST_F(BattleTopBar, TheWorldBossPortraitShowsItsHeadColourStarsAndNameWithoutTheCardsBars) {
  firstStar = 7;
  firstColor = 30;
  ASSERT_NO_FATAL_FAILURE(open({luaDefine::WORLDBOSS_INS_ID, 0}, EPVP_Boss, {}, 1));
  engine::Node* card = nodeIn("Image_BossBloodBG", "Panel_BossHead");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());
  auto texture = [&](const char* name) {
    auto* image = card->seekByNameAs<engine::ui::ImageView>(name);
    return image ? image->getTexture().name : std::string("(none)");
  };
  EXPECT_EQ(texture("Image_Head"), "res/common/texture/head/actor/10001.png");
  EXPECT_EQ(texture("Image_Color"), "res/common/texture/color/actor/30.png");
  for (const char* hidden : {"Image_HPBG", "Image_MPBG", "Image_StopRun"})
    EXPECT_FALSE(card->seekByName(hidden)->isVisible()) << hidden;
  // Seven stars: all five show, the first two awakened.
  for (int i = 1; i <= 5; ++i) {
    const std::string star = "Image_Star_" + std::to_string(i);
    SCOPED_TRACE(star);
    EXPECT_TRUE(card->seekByName(star)->isVisible());
    // 7 - 5 = 2, so places 1 and 2 carry the awakened picture and the other three the plain one.
    EXPECT_EQ(texture(star.c_str()), i <= 2 ? bcard::kAwakenStarPic : bcard::kStarPic);
  }
  const props::MonsterRow* row = props::monsterprop().getProp(10001);
  ASSERT_TRUE(row);
  EXPECT_EQ(text(nodeIn("Image_BossBloodBG", "Label_BossName")), row->Name.pick());
  // The player's own first card keeps its bars.
  EXPECT_TRUE(nodeIn("Panel_HeadLst", "Panel_Head_1")->seekByName("Image_HPBG")->isVisible());
}

TEST_F(BattleTopBar, TheWorldBossHitPointsStandBesideItsPercentageInsideThePlateHoweverManyTheyAre) {
  ASSERT_NO_FATAL_FAILURE(open({luaDefine::WORLDBOSS_INS_ID, 0}, EPVP_Boss, {}, 1));
  engine::Node* plate = node("Image_BossBloodBG");
  ASSERT_NE(plate, nullptr);
  std::vector<engine::ui::TextBMFont*> texts;
  // The two texts are found by class and child order, hit points first and percentage second.
  // Adding another bitmap text to the plate, or swapping the two, breaks this lookup; the count
  // below catches the first case.
  for (const auto& c : plate->getChildren())
    if (auto* t = dynamic_cast<engine::ui::TextBMFont*>(c.get())) texts.push_back(t);
  ASSERT_EQ(texts.size(), 2u);
  engine::ui::TextBMFont* hp = texts[0];
  engine::ui::TextBMFont* perc = texts[1];
  const engine::Rect plateBox = orv::test::worldBox(*plate);
  struct Case {
    double max, cur;
    const char* hpText;
    const char* percText;
  };
  // A world boss of this world, a small one, and the largest a record holds.
  for (const Case& c : {Case{47500099, 4738193, "4738193/47500099", "9%"}, Case{1000, 1000, "1000/1000", "100%"},
                        Case{99999999999, 99999999999, "99999999999/99999999999", "100%"}}) {
    SCOPED_TRACE(c.hpText);
    my().onBosshpChangeBar(c.max, c.cur, 0);
    runFor(1.0);
    ASSERT_EQ(hp->getString(), c.hpText);
    ASSERT_EQ(perc->getString(), c.percText);
    const engine::Rect hpBox = orv::test::worldBox(*hp), percBox = orv::test::worldBox(*perc);
    EXPECT_LE(hpBox.maxX(), percBox.minX()) << "the hit points run into the percentage";
    EXPECT_FALSE(orv::test::standOnEachOther(hpBox, orv::test::worldBox(*nodeIn("Image_BossBloodBG", "Label_BossName"))))
        << "the hit points run into the boss's name";
    for (const engine::Rect& box : {hpBox, percBox}) {
      // The left limit is where the boss bar begins, not the plate's edge, with one unit of
      // tolerance.
      EXPECT_GE(box.minX(), plateBox.minX() + UIBPlayer::kBossBarX - 1);
      EXPECT_LE(box.maxX(), plateBox.maxX());
      EXPECT_GE(box.minY(), plateBox.minY());
      EXPECT_LE(box.maxY(), plateBox.maxY());
    }
  }
}

TEST_F(BattleTopBar, ATwoStarWorldBossShowsTheMiddleStarsOnly) {
  firstStar = 2;
  ASSERT_NO_FATAL_FAILURE(open({luaDefine::WORLDBOSS_INS_ID, 0}, EPVP_Boss, {}, 1));
  engine::Node* card = nodeIn("Image_BossBloodBG", "Panel_BossHead");
  ASSERT_NE(card, nullptr);
  // Matches the rule for two stars: first place 2, count 2, so places 2 and 3.
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(card->seekByName("Image_Star_" + std::to_string(i))->isVisible(), i == 2 || i == 3) << i;
}

TEST_F(BattleTopBar, TheStartAnimationHoldsTheFieldUntilItEndsAndATrialInstanceSaysItsPrompt) {
  ASSERT_NO_FATAL_FAILURE(connect());
  BattleM->battle(mySide({1}), enemySide({1}), paramsOf(EPVP_PVEIns, {luaDefine::TRIAL_START_INS_ID + 1, 0}), {});
  bool heldAtStart = false;
  // Pumps by hand, at most 200 times, and stops as soon as the screen has its uiC, so that the
  // mask is read while the start animation still holds the field.
  for (int i = 0; i < 200 && !(screen() && screen()->uiC()); ++i) pump();
  ASSERT_TRUE(screen());
  heldAtStart = node("Panel_MaskStart")->isVisible();
  EXPECT_TRUE(heldAtStart);
  EXPECT_EQ(text(node("Label_PromptMsg")), getLangTxt(UIBPlayer::kTrialPromptMsg));
  runFor(3.0);
  EXPECT_FALSE(node("Panel_MaskStart")->isVisible());
}

}  // namespace
}  // namespace orv::app::battlem_test
