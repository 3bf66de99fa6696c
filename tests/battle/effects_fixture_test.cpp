// Two sides of ten whose skills carry status effects of every family,
// one-shot and ground effects, halos, summons (split copies among them) and
// a revive skill: the same fixture gives the same fight on every run and on
// its record's replay, and the fight holds what the fixture promises.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "FixtureFight.h"
#include "app/battle/BattleRunner.h"

namespace orv::app::battle {
namespace {

BattleFixture effects() { return loadFixture("effects_2x10.json"); }

TEST(EffectsFixture, RunsAndReplaysAlikeWithSummonsGroundEffectsAndHalos) {
  const BattleFixture f = effects();
  ASSERT_TRUE(f.setup.skills);
  FightRun a, b;
  BattleReplayRecord record;
  runInto(f, a, &record);
  runInto(f, b);
  ASSERT_TRUE(a.result.entered);
  EXPECT_EQ(a.result.chain, b.result.chain);
  EXPECT_EQ(a.heard.lines, b.heard.lines);

  FightRun replayed;
  ASSERT_NO_FATAL_FAILURE(replayInto(record, replayed));
  EXPECT_EQ(replayed.result.chain, a.result.chain);
  EXPECT_EQ(replayed.heard.lines, a.heard.lines);

  // Summons on both sides, split copies among them; every ground kind laid
  // and lifted; one-shot effects told.
  std::set<std::pair<int64_t, int>> summoners;
  std::set<int> splitModels, laid, lifted;
  std::size_t oneShots = 0;
  for (const BNotice& n : a.heard.notices) {
    if (const auto* m = std::get_if<NMonsterBirth>(&n)) {
      if (m->OFID > 0) summoners.insert({m->PID, m->OFID});
      if (m->HData.SplitCallFlag) splitModels.insert(m->HData.ID);
    } else if (const auto* g = std::get_if<NChangeSceneStatus>(&n)) {
      (g->OpType == OPType_Add ? laid : lifted).insert(g->Status);
    } else if (std::holds_alternative<NSkillOnceEffect>(n)) {
      ++oneShots;
    }
  }
  EXPECT_TRUE(summoners.count({1001, 5}));
  EXPECT_TRUE(summoners.count({1001, 7}));
  EXPECT_TRUE(summoners.count({0, 1}));
  EXPECT_EQ(splitModels, (std::set<int>{10036}));
  EXPECT_EQ(laid, (std::set<int>{50, 53, 55, 68, 73}));
  EXPECT_EQ(lifted, laid);
  EXPECT_GT(oneShots, 10u);
}

}  // namespace
}  // namespace orv::app::battle
