// The logic frame's clocks, the pre-skill freeze and bullet time, and the
// safe forms of the session's calls: speed-up, exit and resume.
#include <cmath>

#include "UnitBattle.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

// Hands the battle scripted wall steps in order, then 1/12 s for good once the script is used up.
// A restart does not rewind, so a step already handed out never comes back.
struct ScriptedSteps final : StepSource {
  std::vector<double> steps;
  std::size_t at = 0;
  void restart() override {}
  double next() override { return at < steps.size() ? steps[at++] : 1.0 / 12.0; }
};

struct Frame : test::UnitBattle {
  ScriptedSteps wall;
  Frame() {
    setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
    setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
    EXPECT_TRUE(battle.enterBattle(setup, wall));
  }
  const BattleClocks& clocks() { return ctx().clocks; }
  // Runs one frame on the given wall step and returns how far battle time moved. It counts on a
  // frame reading one step: a bare logicRunByCli() with the script used up gets 1/12 s and leaves
  // `at` alone, so the next step pushed is still the next one read.
  double run(double wallStep) {
    wall.steps.push_back(wallStep);
    const double before = clocks().time;
    battle.logicRunByCli();
    return clocks().time - before;
  }
};

// Does nothing when it fires; the freeze test needs the pending timer, counted by refNum(), not
// its action.
void hold(BattleContext&, uint32_t, const TimerParams&) {}

TEST_F(Frame, StepsByWallTimeAndRate) {
  struct Case {
    double wall, rate, advance;
  };
  // The advance is the wall step, held to 1/12 s, times the rate, plus 0.01 once that product is
  // large enough: 0.0800 gets nothing extra, 0.0825 does. So 5.0 at rate 3 gives 3/12 + 0.01 =
  // 0.26, and 0.02 at rate 0.5 gives a plain 0.01.
  const Case cases[] = {
      {0.0825, 1, 0.0925}, {0.0800, 1, 0.0800}, {5.0, 3, 0.26}, {30.0, 2, 2.0 / 12.0 + 0.01}, {0.02, 0.5, 0.01},
  };
  for (const Case& c : cases) {
    battle.speedUp(c.rate);
    EXPECT_NEAR(run(c.wall), c.advance, 1e-12) << c.wall << " x" << c.rate;
  }
  // A rate of 5 is answered as it is and stored as 3 by the next frame.
  EXPECT_EQ(battle.speedUp(5), 5);
  run(0.05);
  EXPECT_EQ(battle.speedUp(std::nullopt), 3);
}

TEST_F(Frame, AFreezeStopsBattleTimeButNotTheClockOfTheTimeLimit) {
  ctx().psTimers.addOnceEvent(1.0, &hold, 0);
  ASSERT_GT(ctx().psTimers.refNum(), 0);
  battle.doBulletTime();  // begun in the freeze
  // Five frames of 1/12 + 0.01 come to about 0.467 s, short of the timer's 1 s, so the freeze
  // still holds for the checks below.
  for (int i = 0; i < 5; ++i) run(1.0 / 12.0);
  EXPECT_EQ(clocks().time, 0);
  EXPECT_EQ(clocks().realTime, 0);
  EXPECT_NEAR(battle.getBTime(), 5 * (1.0 / 12.0 + 0.01), 1e-12);
  while (ctx().psTimers.refNum() > 0) run(1.0 / 12.0);
  // Bullet time ends after 2 s of unfrozen time, not of wall time.
  EXPECT_EQ(clocks().timeSpeed, BulletTimeScale);
  int frames = 0;
  // The frame limit keeps a bullet time that never ends from hanging the test.
  while (clocks().timeSpeed != 1 && frames < 100) {
    run(1.0 / 12.0);
    ++frames;
  }
  EXPECT_GE(clocks().realTime, 2.0);
  // Leaves room for two full frames of overshoot, about 0.187 s, since the end is seen only
  // between frames.
  EXPECT_LT(clocks().realTime, 2.0 + 2 * (1.0 / 12.0 + 0.01));
}

TEST_F(Frame, RefusedRatesKeepTheOldOne) {
  orv::test::LogCapture log;
  battle.speedUp(2);
  for (double bad : {0.0, -1.0, std::nan(""), static_cast<double>(INFINITY)}) EXPECT_EQ(battle.speedUp(bad), 2) << bad;
  EXPECT_EQ(log.errors().size(), 4u);
  // Shows that 2 is really in use and not merely answered: 0.05 * 2 + 0.01 = 0.11.
  EXPECT_NEAR(run(0.05), 0.1 + 0.01, 1e-12);
}

TEST_F(Frame, TheBattleEndsOnceAndStaysEnded) {
  battle.logicRunByCli();
  battle.exitBattle(BLOSE_TIMEOUT, 0, BWIN, 0);
  // The capture starts after the first exit, so the single line counted below comes from the
  // second one, which must neither send another notice nor replace the result.
  orv::test::LogCapture log;
  battle.exitBattle(BWIN, 3, BLOSE, 0);
  EXPECT_EQ(sink.of(MSGID_exit_battle_NTF).size(), 1u);
  EXPECT_EQ(battle.exitResult()->ret, BLOSE_TIMEOUT);
  EXPECT_EQ(log.lines().size(), 1u);
  // A resume after the end starts nothing; a pause sends nothing.
  battle.resumeBattle();
  battle.pauseBattle();
  EXPECT_FALSE(battle.running());
  EXPECT_TRUE(sink.of(MSGID_pause_ACK).empty());
}

TEST_F(Frame, PauseAndResumeAnswerAndSkipThePausedWallTime) {
  battle.logicRunByCli();
  battle.pauseBattle();
  EXPECT_FALSE(battle.running());
  ASSERT_EQ(sink.of(MSGID_pause_ACK).size(), 1u);
  EXPECT_EQ(sink.of(MSGID_pause_ACK)[0]["OnOFF"], 0);
  // Outside a battle screen a resume does nothing.
  battle.setPlayerInBattle(false);
  battle.resumeBattle();
  EXPECT_FALSE(battle.running());
  battle.setPlayerInBattle(true);
  battle.resumeBattle(1001);
  EXPECT_TRUE(battle.running());
  // back() takes the newest answer, because the pause has already put one with OnOFF 0 in the
  // list.
  EXPECT_EQ(sink.of(MSGID_pause_ACK).back()["OnOFF"], 1);
}

// ---- Bad records at entry -------------------------------------------------------

struct Entry : test::UnitBattle {
  // Counts the frames the battle asks to have scheduled. The hook is set before any entry, so the
  // first request counts too: a refused entry leaves 0, a good one makes it 1.
  int scheduled = 0;
  Entry() {
    BattleHooks hooks;
    hooks.scheduleFrame = [this](double) { ++scheduled; };
    ctx().hooks = hooks;
    setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
    setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
  }
};

TEST_F(Entry, ARecordTheBattleCannotComputeWithIsRefused) {
  struct Case {
    const char* what;
    std::function<void(UnitBattleData&)> spoil;
    // The whole error line, compared exactly. The last case prints FmtIdx 10000 for MaxFmtIdx + 1,
    // so 9999 is the highest slot accepted.
    std::string line;
  };
  const Case cases[] = {
      {"HP 0", [](UnitBattleData& u) { u.Attr2.HP = 0; },
       "enterBattle: side 2 unit 1 (ID 10001, FmtIdx 1): field Attr2.HP: 0 or less"},
      {"HP not a number", [](UnitBattleData& u) { u.Attr2.HP = std::nan(""); },
       "enterBattle: side 2 unit 1 (ID 10001, FmtIdx 1): field Attr2.HP: not a finite number"},
      {"an endless attack", [](UnitBattleData& u) { u.Attr3.CritV = INFINITY; },
       "enterBattle: side 2 unit 1 (ID 10001, FmtIdx 1): field Attr3.CritV: not a finite number"},
      {"a slot out of range", [](UnitBattleData& u) { u.FmtIdx = MaxFmtIdx + 1; },
       "enterBattle: side 2 unit 1 (ID 10001, FmtIdx 10000): field FmtIdx: out of range"},
  };
  for (const Case& c : cases) {
    // Each case spoils its own copy, so one bad field cannot carry over into the next case.
    BattleSetup bad = setup;
    c.spoil(bad.side2.HeroIf[0]);
    orv::test::LogCapture log;
    EXPECT_FALSE(battle.enterBattle(bad, steps)) << c.what;
    EXPECT_EQ(log.errors(), std::vector<std::string>{c.line}) << c.what;
    EXPECT_FALSE(battle.running());
    // After a refused entry a frame must do nothing, which the index staying at 0 proves.
    battle.logicRunByCli();
    EXPECT_EQ(battle.frameIndex(), 0u);
  }
  EXPECT_EQ(scheduled, 0);
}

TEST_F(Entry, NegativeAttributesAreKeptAndReadAsTheRulesRead) {
  setup.side1.HeroIf[0].Attr3.DecHurt = -40;
  setup.side1.HeroIf[0].Attr3.Hit = -10;
  // The skill tables are audited once, when first read; read them before
  // listening, so that only what the entry itself says is heard.
  (void)ctx().lookups.skillDataRow(1, 1);
  orv::test::LogCapture log;
  ASSERT_TRUE(enter());
  EXPECT_EQ(scheduled, 1);
  EXPECT_EQ(log.lines(), std::vector<std::string>{
                             "enterBattle: side 1 unit 1 (ID 1, FmtIdx 1): negative Attr3.Hit, Attr3.DecHurt kept"});
  // The base value keeps the -40 from the record, while the value read through getAttr() stops at
  // 0.
  EXPECT_EQ(mine(1).attr().baseAttr(Attr_DecHurt), -40);
  EXPECT_EQ(mine(1).attr().getAttr(Attr_DecHurt), 0);
}

TEST_F(Entry, ASideWithoutUnitsIsLoggedAndFallsInItsFirstFrame) {
  setup.side2.HeroIf.clear();
  orv::test::LogCapture log;
  ASSERT_TRUE(enter());
  EXPECT_TRUE(log.contains("side 0 enters with no unit"));
  // The first frame marks the empty side dead; it takes a second one to end the battle.
  frames(1);
  EXPECT_TRUE(battle.player2()->isDead());
  frames(1);
  EXPECT_FALSE(battle.running());
  EXPECT_EQ(battle.exitResult()->ret, BWIN);
}

}  // namespace
}  // namespace orv::app::battle
