// The battle session: the frame's step, the requests it takes from the
// screen, and the end of a battle.
#include <gtest/gtest.h>

#include <vector>

#include "BattleTestSetup.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

// Runs a whole BSBattle from outside: enter hands it a setup and a step source, logicRunByCli
// advances one frame, and dealReq brings in a request body. What the battle sends back is kept
// with its message id, so tests can check answers next to clocks, unit states and the exit result.
// Frame lengths come from a scripted list and are known in advance. A battle object may be entered
// again within a test; the kept messages then have to be cleared by hand.
struct Captured final : BattleSink {
  std::vector<std::pair<int, MsgData>> got;
  void deliver(const BNotice& n) override { got.emplace_back(msgIdOf(n), toMsgData(n)); }
  std::vector<MsgData> of(int id) const {
    std::vector<MsgData> out;
    for (const auto& [i, b] : got)
      if (i == id) out.push_back(b);
    return out;
  }
};

// Steps given one by one.
struct SessionSteps final : StepSource {
  std::vector<double> steps;
  std::size_t at = 0;
  // The empty restart keeps the queued steps and the read position when a battle is entered again.
  void restart() override {}
  double next() override { return at < steps.size() ? steps[at++] : 1.0 / 12.0; }
};

struct SessionFixture : ::testing::Test {
  BSBattle battle;
  Captured sink;
  SessionSteps steps;
  void enter(BattleSetup setup = test::walkerSetup({1, 2}, {1, 2})) {
    battle.setSink(&sink);
    battle.enterBattle(setup, steps);
  }
  const BattleClocks& clocks() { return battle.context().clocks; }
};

TEST_F(SessionFixture, TheFrameStepIsCappedSpedUpAndRoundedUpNearAFrame) {
  enter();
  struct Case {
    double wall, speed, advance;
  };
  // The step is wall time times speed, plus 0.01 from the scheduling interval up. The 0.01 comes
  // after the speed: 0.0825 x 2 + 0.01 is 0.175, not 0.185. The last row gives 0.25 + 0.01 = 0.26.
  const Case cases[] = {
      {0.0825, 1, 0.0925},                           // at least the scheduling interval: + 0.01
      {0.0800, 1, 0.0800},                           // below it: as it is
      {BattleLogicFrameIntevalRunCli, 1, BattleLogicFrameIntevalRunCli + 0.01},
      {30.0, 1, 1.0 / 12.0 + 0.01},                  // back from the background: one frame
      {0.0825, 2, 0.175},                            // sped up
      {-0.5, 1, 0},                                  // a clock never runs backwards
      {1.0 / 12.0, 5, 1.0 / 12.0 * 3 + 0.01},        // a rate of 5 is capped at 3
  };
  for (const auto& c : cases) {
    battle.speedUp(c.speed);
    steps.steps.push_back(c.wall);
    const double before = clocks().time;
    battle.logicRunByCli();
    EXPECT_NEAR(clocks().time - before, c.advance, 1e-12) << c.wall << " x" << c.speed;
    EXPECT_NEAR(*clocks().CurFrameCostTime, c.advance, 1e-12);
    EXPECT_EQ(clocks().timeNoSB, clocks().time);
  }
  // An empty argument only reads the rate. It is 3 here because the frame wrote its cap back over
  // the requested 5.
  EXPECT_EQ(battle.speedUp(std::nullopt), 3);
}

TEST_F(SessionFixture, BulletTimeSlowsBattleTimeButNotTheClockOfTheTimeLimit) {
  enter();
  battle.doBulletTime();
  battle.logicRunByCli();
  EXPECT_NEAR(clocks().time, (1.0 / 12.0 + 0.01) * BulletTimeScale, 1e-12);
  EXPECT_NEAR(battle.getBTime(), 1.0 / 12.0 + 0.01, 1e-12);
  // A move request ends it at once, whatever becomes of the request.
  MsgData move = {{"PID", 1001}, {"ID", 99}, {"Pos", {{"x", 1}, {"y", 1}}}};
  orv::test::LogCapture log;
  battle.dealReq(MSGID_move_REQ, move);
  EXPECT_EQ(clocks().timeSpeed, 1);
  EXPECT_TRUE(log.contains("player:1001 hero:99 not exit"));
  // Left alone it ends after 2 s of unfrozen time.
  battle.doBulletTime();
  // A frame is 1/12 + 0.01 s, about 0.0933. After 21 frames 1.96 s have passed and the slowdown
  // still holds; 22 frames make 2.05 s, and one more frame is allowed before the speed must be
  // back at 1.
  for (int i = 0; i < 21; ++i) battle.logicRunByCli();
  EXPECT_EQ(clocks().timeSpeed, BulletTimeScale);
  battle.logicRunByCli();
  battle.logicRunByCli();
  EXPECT_EQ(clocks().timeSpeed, 1);
}

TEST_F(SessionFixture, MoveRequestsAreCheckedBeforeTheyOrderAUnit) {
  enter();
  const BPos target{500, 100};
  auto move = [&](int64_t pid, int id, BPos pos) {
    MsgData body = {{"PID", pid}, {"ID", id}, {"Pos", {{"x", pos.x}, {"y", pos.y}}}};
    battle.dealReq(MSGID_move_REQ, body);
  };
  move(1001, 1, target);  // still walking in
  ASSERT_EQ(sink.of(MSGID_move_ACK).size(), 1u);
  EXPECT_EQ(sink.of(MSGID_move_ACK)[0]["ErrCode"], BERR_connotState);
  // Forty frames, about 3.7 s, bring the unit past its walk-in, after which it takes orders.
  for (int i = 0; i < 40; ++i) battle.logicRunByCli();
  move(1001, 1, BPos{5000, 100});  // a point on no cell
  EXPECT_EQ(sink.of(MSGID_move_ACK).back()["ErrCode"], 1);
  // A refusal carries no XDZ, unlike the accepted move below.
  EXPECT_FALSE(sink.of(MSGID_move_ACK).back().contains("XDZ"));
  move(1001, 1, target);
  EXPECT_EQ(sink.of(MSGID_move_ACK).back().dump(),
            R"({"ErrCode":0,"ID":1,"PID":1001,"Pos":{"x":500.0,"y":100.0},"XDZ":0})");
  // It walks to the point; then it seeks an enemy again.
  bool reached = false;
  for (int i = 0; i < 120; ++i) {
    battle.logicRunByCli();
    // Latched with |=, because the unit goes on to seek an enemy after it arrives and may be away
    // from the point again when the loop ends.
    reached |= getPointDis(battle.getHero(1001, 1)->getPos(), target) < ReachPosRang;
  }
  EXPECT_TRUE(reached);
  EXPECT_NE(battle.getHero(1001, 1)->getCurFsmStateName(), STATE_move);

  orv::test::LogCapture log;
  MsgData bad = {{"PID", 1001}, {"ID", 1}, {"Pos", {{"x", "far"}, {"y", 1}}}};
  const std::size_t answers = sink.of(MSGID_move_ACK).size();
  battle.dealReq(MSGID_move_REQ, bad);
  MsgData notRecord = "move";
  battle.dealReq(MSGID_move_REQ, notRecord);
  // A malformed body is logged and gets no answer at all, whereas a well-formed request that is
  // refused gets an ErrCode.
  EXPECT_EQ(sink.of(MSGID_move_ACK).size(), answers);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{
                              "BNet dealReq:501: field Pos.x: expected a number, found a text",
                              "BNet dealReq:501: the request body is not a record"}));
  MsgData any = MsgData::object();
  battle.dealReq(MSGID_move_ACK, any);  // an answer is no request
  EXPECT_TRUE(log.contains("BNet dealReq:502 not handle"));
}

TEST_F(SessionFixture, LeavingEndsTheBattleForTheSideThatLeft) {
  // Player id 0 stands for side 2 in this setup. Ret is seen from side 1: its own leaving is a
  // loss, the other side's a win.
  for (auto [pid, ret] : {std::pair<int64_t, int>{1001, BLOSE_ESCAPE}, {0, BWIN_ESCAPE}}) {
    sink.got.clear();
    enter();
    battle.logicRunByCli();
    MsgData body = {{"PID", pid}};
    battle.dealReq(MSGID_exit_battle_REQ, body);
    EXPECT_FALSE(battle.running());
    ASSERT_EQ(sink.of(MSGID_exit_battle_NTF).size(), 1u);
    EXPECT_EQ(sink.of(MSGID_exit_battle_NTF)[0]["Ret"], ret);
    EXPECT_EQ(sink.of(MSGID_exit_battle_NTF)[0]["PID"], 1001);  // always side 1's result
    // Ending the battle drops its timers, so none is left over when the loop enters the next one
    // on the same object.
    EXPECT_EQ(battle.context().timers.size(), 0u);
    const double btime = battle.getBTime();
    battle.logicRunByCli();  // no frame runs once the battle is over
    EXPECT_EQ(battle.getBTime(), btime);
  }
}

TEST_F(SessionFixture, SpeedUpRequestsOutsideTheirModesAreIgnored) {
  struct Case {
    int mode;
    bool answered;
  };
  const Case cases[] = {{EPVP_PVEIns, true}, {EPVP_Arean, false}, {EPVP_UnionIns, true}, {EPVP_DevilInvade, true},
                        {EPVP_MineRob, true}, {EPVP_Sky, false}, {EPVP_Ladder, true}};
  for (const auto& c : cases) {
    sink.got.clear();
    BattleSetup setup = test::walkerSetup({1}, {1});
    setup.params.PvpType = c.mode;
    enter(setup);
    MsgData body = {{"PID", 1001}, {"SpeedRate", 5}};
    battle.dealReq(MSGID_speedup_REQ, body);
    ASSERT_EQ(sink.of(MSGID_speedup_ACK).size(), c.answered ? 1u : 0u) << c.mode;
    if (c.answered) {
      EXPECT_EQ(sink.of(MSGID_speedup_ACK)[0]["SpeedRate"], 5.0);  // stored, capped by the frame
    }
  }
  // A rate of 0 or less would freeze or reverse battle time: refused.
  orv::test::LogCapture log;
  MsgData backwards = {{"PID", 1001}, {"SpeedRate", -2}};
  battle.dealReq(MSGID_speedup_REQ, backwards);
  // 5 is what the last mode of the table stored. No frame has run since, so the cap of 3 has not
  // been applied yet.
  EXPECT_EQ(battle.speedUp(std::nullopt), 5);
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(SessionFixture, AWipedOutSideEndsTheBattleOneFrameLater) {
  enter(test::walkerSetup({1, 2, 3}, {}));
  battle.logicRunByCli();  // side 2 finds itself wiped out
  EXPECT_TRUE(battle.running());
  battle.logicRunByCli();  // the next scene update ends the battle
  EXPECT_FALSE(battle.running());
  ASSERT_TRUE(battle.exitResult());
  EXPECT_EQ(battle.exitResult()->ret, BWIN);
  EXPECT_EQ(battle.exitResult()->star, 3);
  EXPECT_EQ(sink.of(MSGID_exit_battle_NTF).size(), 1u);

  sink.got.clear();
  // The same with side 1 empty: Ret keeps side 1's view, so this is a loss, and it earns no stars.
  enter(test::walkerSetup({}, {4}));
  battle.logicRunByCli();
  battle.logicRunByCli();
  EXPECT_EQ(battle.exitResult()->ret, BLOSE);
  EXPECT_EQ(battle.exitResult()->star, 0);
}

TEST_F(SessionFixture, TheScreensTimeLimitAndItsExitReachTheDirectCalls) {
  int scheduled = 0, unscheduled = 0;
  BattleHooks hooks;
  hooks.scheduleFrame = [&scheduled](double interval) {
    EXPECT_EQ(interval, BattleLogicFrameIntevalRunCli);
    ++scheduled;
  };
  hooks.unscheduleFrame = [&unscheduled] { ++unscheduled; };
  // This test needs a battle of its own, since the hooks are passed at construction and the
  // fixture's battle was built without them.
  BSBattle scheduledBattle(hooks);
  FixedStepSource fixed(1.0 / 12.0);
  scheduledBattle.enterBattle(test::walkerSetup({1}, {1}), fixed);
  EXPECT_EQ(scheduled, 1);
  scheduledBattle.logicRunByCli();
  // The first argument is the result that exitResult reports afterwards.
  scheduledBattle.exitBattle(BLOSE_TIMEOUT, 0, BWIN, 0);
  EXPECT_EQ(unscheduled, 1);
  EXPECT_EQ(scheduledBattle.exitResult()->ret, BLOSE_TIMEOUT);
  scheduledBattle.unscheduleCliRun();  // nothing scheduled any more
  EXPECT_EQ(unscheduled, 1);
  // The last battle's sides stay readable after its end.
  EXPECT_EQ(scheduledBattle.getHeroHPMP(1001).size(), 1u);
  EXPECT_EQ(scheduledBattle.getHeroHPMP(0).size(), 1u);
}

TEST_F(SessionFixture, AUnitPlacedOffTheGridIsLoggedOnceAndStands) {
  BattleSetup setup = test::walkerSetup({1}, {1});
  setup.side1.HeroIf[0].Pos = BPos{-2000, 150};
  orv::test::LogCapture log;
  enter(setup);
  for (int i = 0; i < 100; ++i) battle.logicRunByCli();
  EXPECT_EQ(battle.getHero(1001, 1)->getPos(), (BPos{-2000, 150}));
  // Two lines about the missing cell and one about the failed move, although the unit stays stuck
  // for 100 frames.
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0], "hero pos not in scene, hero id1");
  EXPECT_EQ(log.lines()[1], "hero not in scene, hero id:1");
  // rfind at position 0 tests for a prefix, which leaves the remaining digits of y open. The x is
  // that of a step tried from -2000, about 11.2 further in.
  EXPECT_EQ(log.lines()[2].rfind("scene move err, x:-1988.806 y:150.", 0), 0u) << log.lines()[2];
}

TEST_F(SessionFixture, CarriedOverHpAndEnergyStartTheUnitsOfTheirBattleIndex) {
  BattleSetup setup = test::walkerSetup({1, 2}, {1});
  setup.side1.HeroIf[1].BIdx = 40;
  // Entries are matched by BIdx, not by their place in the list. The one for 40 reaches the second
  // unit; the one for 2 finds nobody, because that unit's index is now 40, so its 5 HP show up
  // nowhere.
  setup.params.myHPMP = {UnitHpMp{40, 321, 900, std::nullopt, std::nullopt}, UnitHpMp{2, 5, 5, std::nullopt, {}}};
  enter(setup);
  const auto entries = battle.getHeroHPMP(1001);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].BIdx, 1);
  EXPECT_EQ(entries[0].CurHP, 1000);
  EXPECT_EQ(entries[1].BIdx, 40);
  EXPECT_EQ(entries[1].CurHP, 321);
  EXPECT_EQ(entries[1].MP, 900);
  // The limit stays 1000; only the current HP starts at 321.
  EXPECT_EQ(entries[1].MaxHP, 1000);
}

}  // namespace
}  // namespace orv::app::battle
