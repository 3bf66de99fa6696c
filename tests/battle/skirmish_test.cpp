// Two sides of ten fight with their skills to the end: melee and ranged
// normal attacks, projectiles, two chains a side, and energy skills cast by
// the player side's automatic gauge and by the monsters themselves. The same fixture gives the same fight on every run and
// on its record's replay, down to each notification.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "FixtureFight.h"
#include "app/battle/BattleRunner.h"

namespace orv::app::battle {
namespace {

BattleFixture skirmish() { return loadFixture("skirmish_2x10.json"); }

TEST(Skirmish, TwoSidesOfTenFightWithTheirSkillsToAWinWithStarsAndReplayAlike) {
  const BattleFixture f = skirmish();
  ASSERT_TRUE(f.setup.skills);
  FightRun a, b;
  BattleReplayRecord record;
  runInto(f, a, &record);
  runInto(f, b);
  ASSERT_TRUE(a.result.entered);
  EXPECT_EQ(a.result.exit.ret, BWIN);
  EXPECT_EQ(a.result.exit.star, 2);
  EXPECT_LT(a.result.btime, 300);  // decided by the fight, not the clock
  EXPECT_EQ(a.result.chain, b.result.chain);
  EXPECT_EQ(a.heard.lines, b.heard.lines);

  // The record replays to the same chain and the same notifications.
  FightRun replayed;
  ASSERT_NO_FATAL_FAILURE(replayInto(record, replayed));
  EXPECT_EQ(replayed.result.chain, a.result.chain);
  EXPECT_EQ(replayed.heard.lines, a.heard.lines);

  // What the fight held: energy skills (skill 1) wound up, projectiles flew,
  // and the chains of the units in slots 8 and 9 of each side hit more often than they
  // were cast, so they bounced.
  std::map<int64_t, std::size_t> skillWindUps;
  std::size_t launches = 0, ranged = 0;
  std::map<std::pair<int64_t, int>, std::size_t> chainCasts, chainHits;
  for (const BNotice& n : a.heard.notices) {
    if (const auto* p = std::get_if<NPreAttack>(&n)) {
      if (p->SID == 1) {
        ++skillWindUps[p->PID];
        if (p->ID == 8 || p->ID == 9) ++chainCasts[{p->PID, p->ID}];
      }
    } else if (std::holds_alternative<NAddFlyItem>(n)) {
      ++launches;
    } else if (const auto* h = std::get_if<NBeHurt>(&n)) {
      if (h->SID == 1 && (h->AID == 8 || h->AID == 9)) ++chainHits[{h->APID, h->AID}];
      if (h->SID == 0 && h->AID >= 6) ++ranged;
    }
  }
  EXPECT_GT(skillWindUps[1001], 4u);  // the automatic gauge of the player's side
  EXPECT_GT(skillWindUps[0], 4u);     // the monsters' own energy
  EXPECT_GT(launches, 10u);
  EXPECT_GT(ranged, 0u);
  std::map<int64_t, bool> bounced;
  for (const auto& [unit, casts] : chainCasts)
    if (chainHits[unit] > casts) bounced[unit.first] = true;
  EXPECT_TRUE(bounced[1001]);
  EXPECT_TRUE(bounced[0]);

  // Another combat seed fights another fight.
  BattleFixture other = f;
  other.setup.seeds.combat += 1;
  FightRun c;
  runInto(other, c);
  EXPECT_NE(c.result.hash, a.result.hash);
}

}  // namespace
}  // namespace orv::app::battle
