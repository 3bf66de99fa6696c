// A battle comes out the same for the same records, seeds, steps and
// requests, and its record replays to the same hash chain.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BattleTestSetup.h"
#include "app/battle/BattleRunner.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/props/formula/Formula.h"
#include "base/Runtime.h"
#include "support/CheckoutPaths.h"

namespace orv::app::battle {
namespace {

std::string fixtureText(const std::string& name) {
  std::ifstream in(std::string(orv::test::battleFixturesDir()) + "/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

BattleFixture walkIn() {
  std::string fault;
  auto f = readBattleFixture(fixtureText("walk_in.json"), "walk_in.json", fault);
  EXPECT_TRUE(f) << fault;
  return f ? *f : BattleFixture{};
}

BattleRunResult run(const BattleFixture& f, BattleReplayRecord* record = nullptr) {
  BSBattle battle;
  BattleRunner runner(battle);
  FixedStepSource steps(f.fixedStep.value_or(1.0 / 12.0));
  return runner.run(f, steps, record);
}

TEST(BattleDeterminism, TheWalkInFixtureRunsAlikeAndEachSeedOrStepMatters) {
  BattleFixture f = walkIn();
  f.limit = BattleLimit{600, std::nullopt};
  const BattleRunResult a = run(f);
  const BattleRunResult b = run(f);
  ASSERT_EQ(a.chain.size(), 600u);
  EXPECT_EQ(a.chain, b.chain);
  EXPECT_EQ(a.exit.ret, BLOSE_TIMEOUT);
  EXPECT_TRUE(a.unappliedInputs.empty());

  BattleFixture general = f;
  general.setup.seeds.general += 1;
  BattleFixture combat = f;
  combat.setup.seeds.combat += 1;
  BattleFixture step = f;
  step.fixedStep = 1.0 / 15.0;
  for (const BattleFixture* other : {&general, &combat, &step}) {
    const BattleRunResult c = run(*other);
    ASSERT_EQ(c.chain.size(), a.chain.size());
    EXPECT_NE(c.chain.front(), a.chain.front());
    EXPECT_NE(c.hash, a.hash);
  }
  // A request made at another frame changes the chain from that frame on.
  BattleFixture later = f;
  later.inputs[0].frame += 1;
  const BattleRunResult d = run(later);
  const auto firstDiff = std::mismatch(a.chain.begin(), a.chain.end(), d.chain.begin()).first - a.chain.begin();
  EXPECT_EQ(static_cast<uint64_t>(firstDiff), f.inputs[0].frame);
}

TEST(BattleDeterminism, WalkersEnterFromTheirSlotsAndMoveOntoTheField) {
  BattleFixture f = walkIn();
  BSBattle battle;
  FixedStepSource steps(1.0 / 12.0);
  battle.enterBattle(f.setup, steps);
  const BHero* slot4 = battle.getHero(1001, 4);
  const BHero* enemy4 = battle.getHero(0, 4);
  ASSERT_TRUE(slot4 && enemy4);
  EXPECT_EQ(slot4->getPos(), BFmtCfg::getPosByFmtIdx(-4));
  EXPECT_EQ(enemy4->getPos(), BFmtCfg::getPosByFmtIdx(-14));
  EXPECT_TRUE(slot4->isInBirthState());
  // Slot 4 walks in to slot 7 (and slot 14 to 17) before it seeks.
  bool reached = false, enemyReached = false;
  for (int i = 0; i < 60; ++i) {
    battle.logicRunByCli();
    reached |= slot4->getPos() == BFmtCfg::getPosByFmtIdx(7);
    enemyReached |= enemy4->getPos() == BFmtCfg::getPosByFmtIdx(17);
  }
  EXPECT_TRUE(reached);
  EXPECT_TRUE(enemyReached);
  for (int i = 0; i < 400; ++i) battle.logicRunByCli();
  for (int64_t pid : {1001, 0})
    for (int idx = 1; idx <= 10; ++idx) {
      const BHero* w = battle.getHero(pid, idx);
      ASSERT_TRUE(w);
      EXPECT_FALSE(w->isInBirthState()) << pid << " " << idx;
      EXPECT_NE(w->getTarget(), kNoUnit);
    }
  const auto hpmp = battle.getHeroHPMP(1001);
  ASSERT_EQ(hpmp.size(), 10u);
  EXPECT_EQ(hpmp[0].BIdx, 1);  // the unit id, as the record had no battle index
  EXPECT_EQ(hpmp[0].CurHP, 1000);
}

TEST(BattleDeterminism, TheScriptedFightRunsAndReplaysAlikeToItsResult) {
  std::string fault;
  auto f = readBattleFixture(fixtureText("scripted_2x10.json"), "scripted_2x10.json", fault);
  ASSERT_TRUE(f) << fault;
  BattleReplayRecord record;
  const BattleRunResult a = run(*f, &record);
  const BattleRunResult b = run(*f);
  EXPECT_EQ(a.chain, b.chain);
  EXPECT_EQ(a.exit.ret, BWIN);
  EXPECT_EQ(a.exit.star, 2);
  // The record holds the fixture's skill rows, so a replay fights the same fight.
  auto back = readBattleRecord(writeBattleRecord(record), "record.json", fault);
  ASSERT_TRUE(back) << fault;
  ASSERT_TRUE(back->setup.skills);
  EXPECT_EQ(back->setup.skills->source, f->setup.skills->source);
  BSBattle battle;
  BattleRunner runner(battle);
  const BattleReplayResult replayed = runner.replay(*back);
  EXPECT_FALSE(replayed.firstMismatch) << replayed.problem;
  EXPECT_EQ(replayed.run.chain, a.chain);
  // Units fought: the evidence holds the hits of the line-up slots (a unit
  // placed outside the line-up keeps none).
  std::size_t hits = 0;
  for (const EvidenceUnit& u : battle.evidence().MyIf) hits += u.ALst.size();
  EXPECT_GT(hits, 0u);
  EXPECT_EQ(battle.evidence().MyIf.size(), 9u);
  // Another combat seed fights another fight.
  BattleFixture other = *f;
  other.setup.seeds.combat += 1;
  EXPECT_NE(run(other).hash, a.hash);
}

TEST(BattleDeterminism, ARecordReplaysToTheSameChainAndAChangedOneNamesItsFrame) {
  BattleFixture f = walkIn();
  f.limit = BattleLimit{400, std::nullopt};
  BattleReplayRecord record;
  const BattleRunResult original = run(f, &record);
  ASSERT_EQ(record.steps.size(), 400u);
  ASSERT_EQ(record.inputs.size(), 2u);
  EXPECT_EQ(record.inputs[0].frame, 120u);
  EXPECT_EQ(record.inputs[0].after, 0u);

  std::string fault;
  auto back = readBattleRecord(writeBattleRecord(record), "record.json", fault);
  ASSERT_TRUE(back) << fault;
  BSBattle battle;
  BattleRunner runner(battle);
  BattleReplayResult replayed = runner.replay(*back);
  EXPECT_FALSE(replayed.firstMismatch) << replayed.problem;
  EXPECT_EQ(replayed.run.chain, original.chain);
  EXPECT_EQ(replayed.run.exit.ret, original.exit.ret);

  // A longer wall step is capped at one frame and changes nothing ...
  BattleReplayRecord changed = *back;
  changed.steps[250] += 0.5;
  EXPECT_FALSE(runner.replay(changed).firstMismatch);
  // ... a shorter one does, from its frame on.
  changed.steps[250] = back->steps[250] - 0.001;
  replayed = runner.replay(changed);
  ASSERT_TRUE(replayed.firstMismatch);
  EXPECT_EQ(*replayed.firstMismatch, 250u);

  changed = *back;
  changed.inputs[1].body["SpeedRate"] = 3;
  replayed = runner.replay(changed);
  ASSERT_TRUE(replayed.firstMismatch);
  EXPECT_EQ(*replayed.firstMismatch, back->inputs[1].frame);
}

TEST(BattleDeterminism, ARequestMadeInsideAFrameReplaysAtTheSameNotification) {
  BattleSetup setup = test::walkerSetup({1, 2, 3}, {1, 2, 3});
  BSBattle battle;
  BattleRunner runner(battle);
  // The screen answers unit 3's step in frame 40 with a move order for unit
  // 1, which has already acted in that frame.
  bool sent = false;
  battle.RegisterCommand(MSGID_change_pos_NTF, 0, [&battle, &sent](int32_t, uint32_t, int32_t, MsgData& body) {
    if (battle.frameIndex() == 40 && !sent && body["PID"] == 1001 && body["ID"] == 3) {
      sent = true;
      MsgData move = {{"PID", 1001}, {"ID", 1}, {"Pos", {{"x", 500}, {"y", 290}}}};
      battle.dealReq(MSGID_move_REQ, move);
    }
  });
  BattleFixture f;
  f.setup = setup;
  f.limit = BattleLimit{120, std::nullopt};
  BattleReplayRecord record;
  FixedStepSource steps(1.0 / 12.0);
  const BattleRunResult original = runner.run(f, steps, &record);
  ASSERT_EQ(record.inputs.size(), 1u);
  EXPECT_EQ(record.inputs[0].frame, 40u);
  EXPECT_GT(record.inputs[0].after, 0u);

  BSBattle fresh;  // no screen: the record alone makes the request
  BattleRunner replayer(fresh);
  const BattleReplayResult replayed = replayer.replay(record);
  EXPECT_FALSE(replayed.firstMismatch) << replayed.problem;
  EXPECT_EQ(replayed.run.chain, original.chain);

  // Made between frames instead, the same request gives another battle.
  BattleReplayRecord moved = record;
  moved.inputs[0].after = 0;
  moved.inputs[0].inFrame = false;
  EXPECT_TRUE(replayer.replay(moved).firstMismatch);
}

TEST(BattleDeterminism, DrawsFromTheClientsSharedSequenceChangeNothing) {
  BattleSetup setup = test::walkerSetup({1, 4, 7}, {2, 5, 8});
  std::vector<uint64_t> quiet, noisy;
  for (std::vector<uint64_t>* chain : {&quiet, &noisy}) {
    VirtualClock clock;
    Random shared(3);
    ScopedRuntime runtime(clock, shared);
    BSBattle battle;
    battle.keepHashChain(true);
    FixedStepSource steps(1.0 / 12.0);
    battle.enterBattle(setup, steps);
    for (int i = 0; i < 300; ++i) {
      if (chain == &noisy) rng().below(100);  // an animation, a shuffle, anything of the client
      battle.logicRunByCli();
      chain->push_back(battle.hash());
    }
  }
  EXPECT_EQ(quiet, noisy);
}

TEST(BattleDeterminism, FormulaRandOnTheBattleSourceIgnoresOtherDraws) {
  auto compiled = props::Formula::compile("return rand(1000) + rand(7.9) * 10000 + rand(0.5)",
                                          props::FormulaSignature::oneArg("L"));
  ASSERT_TRUE(compiled.formula);
  std::vector<double> quiet, noisy;
  for (std::vector<double>* out : {&quiet, &noisy}) {
    VirtualClock clock;
    Random shared(9);
    ScopedRuntime runtime(clock, shared);
    BattleContext battle;
    battle.seed(BattleSeeds{42, 1});
    for (int i = 0; i < 50; ++i) {
      if (out == &noisy) rng().below(1000);
      auto scope = battle.formulaRandomScope();
      out->push_back(*compiled.formula->run1(1).number());
    }
  }
  EXPECT_EQ(quiet, noisy);
  // rand(7.9) is rand(7); rand(0.5) gives 0 and draws nothing: two draws a run.
  Random mirror(42);
  const double first = static_cast<double>(mirror.below(1000) + mirror.below(7) * 10000);
  EXPECT_EQ(quiet[0], first);
  // Outside the scope the formula draws from the shared sequence again.
  VirtualClock clock;
  Random shared(9), sharedMirror(9);
  ScopedRuntime runtime(clock, shared);
  EXPECT_EQ(*compiled.formula->run1(1).number(),
            static_cast<double>(sharedMirror.below(1000) + sharedMirror.below(7) * 10000));
}

}  // namespace
}  // namespace orv::app::battle
