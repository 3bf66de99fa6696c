// The battle's geometry helpers, rate pick, model ids and rule tests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "app/battle/BDefine.h"
#include "app/battle/BFunc.h"
#include "app/battle/BattleContext.h"
#include "app/common/LuaDefine.h"

namespace orv::app::battle {
namespace {

TEST(BattleGeometry, OwnArcTangentAgreesWithTheMathsLibrary) {
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<double> slope(-50, 50);
  for (int i = 0; i < 100000; ++i) {
    double t = slope(gen);
    // Every third slope is scaled by a power of two from 2^-40 to 2^39. The cast comes before the
    // subtraction because gen() is unsigned, and a remainder below 40 would otherwise wrap to a
    // huge number.
    if (i % 3 == 0) t = std::ldexp(t, static_cast<int>(gen() % 80) - 40);  // tiny and huge slopes too
    const double want = std::atan(t);
    // Allows two steps between neighbouring doubles at the wanted value, measured towards zero.
    // The 1e-300 keeps the bound above 0 when the wanted value is itself 0.
    ASSERT_LE(std::fabs(battleAtan(t) - want), 2 * std::fabs(std::nextafter(want, 0.0) - want) + 1e-300) << t;
  }
  EXPECT_EQ(battleAtan(0.0), 0.0);
  EXPECT_EQ(battleAtan(1e308), 1.5707963267948966);
  EXPECT_EQ(battleAtan(-1.0), -0.7853981633974483);
}

// The angle comes from dy / dx alone, so opposite points share it: (10, 10) and (-10, -10) both
// give 45. With the same x there is no slope and the answer is 0, not 90, which the reach test
// depends on.
TEST(BattleGeometry, AnglesAreSlopesWithoutQuadrant) {
  const BPos o{0, 0};
  struct Case {
    BPos q;
    double deg;
  };
  const Case cases[] = {
      {{0, 0}, 0}, {{0, 50}, 0}, {{50, 0}, 0}, {{-10, 10}, -45}, {{10, 10}, 45}, {{-10, -10}, 45}, {{10, -10}, -45}};
  for (const auto& c : cases) EXPECT_NEAR(getPointDeg(o, c.q), c.deg, 1e-12) << c.q.x << "," << c.q.y;
  EXPECT_DOUBLE_EQ(getPointDis(o, BPos{30, 40}), 50);
}

TEST(BattleGeometry, APointAlongTheLine) {
  const BPos o{0, 0};
  // The offset is scaled by distance over length: (30, 40) is 50 long, so 10 along it is a fifth,
  // (6, 8).
  const BPos six_eight = getPointDisPoint(o, BPos{30, 40}, 10);
  EXPECT_NEAR(six_eight.x, 6, 1e-12);
  EXPECT_NEAR(six_eight.y, 8, 1e-12);
  EXPECT_EQ(getPointDisPoint(o, BPos{0, 50}, 30), o);  // same x: the point itself
  EXPECT_EQ(getPointDisPoint(o, BPos{-40, 0}, 30), (BPos{-30, 0}));
  // The distance is not held to the segment: q is 5 away, so 10 doubles the offset (3, 4) and
  // lands on (16, 18).
  const BPos beyond = getPointDisPoint(BPos{10, 10}, BPos{13, 14}, 10);  // farther than q
  EXPECT_NEAR(beyond.x, 16, 1e-12);
  EXPECT_NEAR(beyond.y, 18, 1e-12);
  const BPos left = getPointDisPoint(BPos{10, 10}, BPos{7, 6}, 5);
  EXPECT_NEAR(left.x, 7, 1e-12);
  EXPECT_NEAR(left.y, 6, 1e-12);
}

TEST(BattleGeometry, TheReachShrinksWithTheSlope) {
  const BPos o{0, 0};
  struct Case {
    BPos q;
    bool in;
  };
  // The limit is reach * (1 - 0.44 * angle / 90). At 45 degrees that is 78, so (50, 50) at 70.7 is
  // in and (60, 60) at 84.9 is out. (1, 60) lies at about 89 degrees, where the limit is about
  // 56.5, and is out. Straight up the angle counts as 0, so (0, 100) has the whole reach.
  const Case cases[] = {{{100, 0}, true}, {{0, 100}, true}, {{0, 101}, false}, {{1, 60}, false},
                        {{50, 50}, true}, {{60, 60}, false}, {{-100, 0}, true}, {{-100.5, 0}, false}};
  for (const auto& c : cases) EXPECT_EQ(isInEllipseDis(o, c.q, 100), c.in) << c.q.x << "," << c.q.y;
}

// The reach test skips the angle where the distance alone decides: it must
// answer as the whole formula does, on both sides of both bounds, for
// reaches of every sign and size.
TEST(BattleGeometry, ReachTestAgreesWithTheWholeFormula) {
  const auto whole = [](const BPos& p, const BPos& q, double reach) {
    // An angle of exactly 90 becomes 0 here and so gets the whole reach instead of the least, a
    // jump the shortcut must reproduce.
    const double angle = std::fmod(std::fabs(getPointDeg(p, q)), 90.0);
    return getPointDis(p, q) <= reach - reach * 0.44 * angle / 90.0;
  };
  std::mt19937_64 gen(11);
  std::uniform_real_distribution<double> coord(-600, 600), unit(0, 1);
  const double reaches[] = {0.0, -0.0, -50.0, 1e-300, 150.0, 300.0, 1e300,
                            std::numeric_limits<double>::infinity(), std::nan("")};
  for (int i = 0; i < 200000; ++i) {
    const BPos p{coord(gen), coord(gen)};
    BPos q{coord(gen), coord(gen)};
    // Every tenth turn takes a special reach, and they come round in order: i = 9 takes
    // reaches[0], i = 19 takes reaches[1].
    const double reach = i % 10 < 9 ? 10 + 500 * unit(gen) : reaches[i % 9];
    // A point at the reach (along a random heading or level, where the
    // whole reach counts) or on the edge of a nearly vertical heading (where
    // least counts), nudged by an ulp or a hair: where a skipped angle would
    // first go wrong.
    if (i % 2 == 0 && std::isfinite(reach)) {
      // Shape 0 is a random heading, 1 is level and 2 is nearly vertical. Halving i first lets the
      // even turns, the only ones here, run through all three.
      const int shape = (i / 2) % 3;
      const double off = (unit(gen) - 0.5) * 1e-5;
      const double heading = shape == 2 ? 1.5707963267948966 + off : unit(gen) * 6.283185307179586;
      // The share of the reach left at this heading. The factor 57.29... turns radians into
      // degrees; with `off` at most 5e-6 either way, the angle stays just under 90 and the share
      // just over 0.56.
      const double edge = 1 - 0.44 * (90 - std::fabs(off) * 57.29577951308232) / 90;
      // For the nearly vertical shape the distance falls a billionth inside the edge, on it or
      // outside it in turn: i = 4, 10 and 16 give -1, 0 and +1.
      const double r = shape == 2 ? reach * edge * (1 + ((i / 6) % 3 - 1) * 1e-9) : reach;
      q = shape == 1 ? BPos{p.x + r, p.y} : BPos{p.x + r * std::cos(heading), p.y + r * std::sin(heading)};
      // Moves x to the neighbouring double, down when i is a multiple of 8 and up for the other
      // multiples of 4, to catch a comparison that is off by one rounding.
      if (i % 4 == 0) q.x = std::nextafter(q.x, i % 8 == 0 ? -1e9 : 1e9);
    }
    ASSERT_EQ(isInEllipseDis(p, q, reach), whole(p, q, reach))
        << p.x << "," << p.y << " " << q.x << "," << q.y << " reach " << reach;
  }
}

TEST(BattleGeometry, FacingPercentagesAndRanges) {
  EXPECT_EQ(getDir(1, 2), 1);
  EXPECT_EQ(getDir(2, 2), 0);
  EXPECT_EQ(getDir(3, 2), -1);
  struct Perc {
    double m, c, e, first, second;
  };
  // The first share is c / m and the second (c + e) / m, in percent, held between 0 and 99.99. For
  // {200, 100, 150} they are 50 and 125, and the latter is cut to 99.99.
  const Perc cases[] = {{200, 200, 0, 99.99, 99.99}, {200, -5, 0, 0, 0}, {200, 100, 150, 50, 99.99},
                        {200, 0, 0, 0, 0},           {200, 199, 0, 99.5, 99.5},
                        // A maximum of 0 has no share: both 0, never a division by 0.
                        {0, 50, 10, 0, 0}};
  for (const auto& c : cases) {
    auto [a, b] = getPerc(c.m, c.c, c.e);
    EXPECT_EQ(a, c.first) << c.m << " " << c.c << " " << c.e;
    EXPECT_EQ(b, c.second) << c.m << " " << c.c << " " << c.e;
  }
  // A limit of 0 or none at all means no limit; otherwise the limit itself still passes, and 300.5
  // against 300 does not.
  EXPECT_TRUE(ckUseAng(5000, 0.0));
  EXPECT_TRUE(ckUseAng(5000, std::nullopt));
  EXPECT_TRUE(ckUseAng(300, 300.0));
  EXPECT_FALSE(ckUseAng(300.5, 300.0));
}

// A name gives its number only behind the prefix its own function knows, so a tower's name asked
// for as a trap gives 0. A missing number gives 0 as well.
TEST(BattleGeometry, KindIdsFromClassNames) {
  EXPECT_EQ(getBuffIDByCName("Buff_115"), 115);
  EXPECT_EQ(getBuffIDByCName("BFieldBuff_101"), 101);
  EXPECT_EQ(getBuffIDByCName("Buff_"), 0);
  EXPECT_EQ(getBuffIDByCName("Shield20"), 0);
  EXPECT_EQ(getTowerIDByCName("BFieldTower_301"), 301);
  EXPECT_EQ(getTrapIDByCName("BFieldTrap_201"), 201);
  EXPECT_EQ(getTrapIDByCName("BFieldTower_301"), 0);
  EXPECT_EQ(getSkillIDByCName("BSkill_View_12"), 12);
  EXPECT_EQ(getSkillIDByCName("BSkill_12"), 0);
  EXPECT_EQ(getSkillIDByCName("BSkill_View_"), 0);
}

TEST(BattleGeometry, RatePicksOnTheSeededSequence) {
  Random rolls(321);
  const double none[] = {0, 0};
  EXPECT_EQ(getRateHit({}, true, rolls), 0);
  EXPECT_EQ(getRateHit(none, true, rolls), 0);
  // Neither drew: the sequence is where it was.
  Random fresh(321);
  EXPECT_EQ(rolls.below(1000), fresh.below(1000));

  const double evens[] = {1, 1};
  // With the flag true, two equal rates do not share the picks: the first one wins on all 200
  // draws.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(getRateHit(evens, true, rolls), 1);

  // A plain single rate p hits on rolls 0 to p: p + 1 chances in 100.
  Random battle(77), mirror(77);
  const double thirty[] = {30};
  int hits = 0;
  for (int i = 0; i < 1000; ++i) {
    // The mirror has the same seed and draws once per turn, so it foretells the roll inside
    // getRateHit(). The two stay in step only while that call draws exactly one number below 100.
    const int64_t roll = mirror.below(100);
    const int got = getRateHit(thirty, false, battle);
    EXPECT_EQ(got, roll <= 30 ? 1 : 0) << "roll " << roll;
    hits += got;
  }
  EXPECT_GT(hits, 0);
  // With several plain rates the first one at least the roll is picked.
  Random a(5), b(5);
  // Order matters, not size: a roll of 15 passes over 10 and picks 50, answer 2, while 60 picks
  // none. The 20 can never be picked, as 50 stands before it and takes every roll it could.
  const double several[] = {10, 50, 20};
  for (int i = 0; i < 300; ++i) {
    const int64_t roll = b.below(100);
    const int want = roll <= 10 ? 1 : roll <= 50 ? 2 : 0;
    EXPECT_EQ(getRateHit(several, false, a), want) << roll;
  }
}

TEST(BattleGeometry, ModelIdsAndRuleTests) {
  ModelLookups lookups;
  lookups.summonModelID = [](int id) -> std::optional<int> {
    if (id == 1009) return 10031;
    return std::nullopt;
  };
  // The empty optional is spelt out because 26 and std::nullopt have no common type for the
  // conditional operator.
  lookups.monsterModelID = [](int id) -> std::optional<int> { return id == 10026 ? 26 : std::optional<int>{}; };
  EXPECT_EQ(getModuleID(999, lookups), 999);
  EXPECT_EQ(getModuleID(1009, lookups), 10031);
  EXPECT_EQ(getModuleID(1010, lookups), 0);
  EXPECT_EQ(getModuleID(9999, lookups), 0);
  EXPECT_EQ(getModuleID(10026, lookups), 26);
  // Lookups that were never set must give 0; calling an empty std::function would throw.
  EXPECT_EQ(getModuleID(10027, ModelLookups{}), 0);

  for (int mode : {EPVP_Arean, EPVP_Escort, EPVP_Mshop, EPVP_MineRob, EPVP_AreanOnly, EPVP_Sky})
    EXPECT_TRUE(isNeedSaveReplayBLog(mode)) << mode;
  for (int mode : {EPVP_PVEData, EPVP_PVEIns, EPVP_Ladder, EPVP_DevilInvade, EPVP_UnionIns, EPVP_Study, EPVP_Boss})
    EXPECT_FALSE(isNeedSaveReplayBLog(mode)) << mode;

  // The base query meets every condition, so each single change further down is alone responsible
  // for the answer turning false.
  SpotlightQuery q;
  q.pvpType = EPVP_PVEIns;
  q.battleInsID = 101;
  q.ownSide = true;
  EXPECT_TRUE(isSkillStopOtherLogic(q));
  for (auto change : {+[](SpotlightQuery& s) { s.replayPlaying = true; }, +[](SpotlightQuery& s) { s.pvpType = 2; },
                      +[](SpotlightQuery& s) { s.isCaller = true; }, +[](SpotlightQuery& s) { s.transformed = true; },
                      +[](SpotlightQuery& s) { s.ownSide = false; },
                      +[](SpotlightQuery& s) { s.battleInsID = luaDefine::WORLDBOSS_INS_ID; }}) {
    // Works on a copy, so the changes do not pile up from one turn to the next.
    SpotlightQuery other = q;
    change(other);
    EXPECT_FALSE(isSkillStopOtherLogic(other));
  }
  SpotlightQuery pveData = q;
  pveData.pvpType = EPVP_PVEData;
  EXPECT_TRUE(isSkillStopOtherLogic(pveData));
}

TEST(BattleGeometry, TheSpotlightAsksTheScreenForReplaysAndForItsViewsSide) {
  BattleContext battle;
  battle.pvpType = EPVP_PVEIns;
  battle.insID = {101, 1};
  bool replaying = false;
  // Captures by reference, so setting `replaying` later changes what the battle hears without
  // setting the hook again.
  battle.hooks.replayPlaying = [&replaying] { return replaying; };
  battle.hooks.myFlag = [](int64_t pid, int fmtIdx) { return pid == 1001 && fmtIdx != 5; };
  EXPECT_TRUE(battle.isSkillStopOtherLogic(false, false, true));
  EXPECT_TRUE(battle.isViewSkillStopOtherLogic(1001, 2, false, false));
  EXPECT_FALSE(battle.isViewSkillStopOtherLogic(1001, 5, false, false));
  EXPECT_FALSE(battle.isViewSkillStopOtherLogic(0, 2, false, false));
  replaying = true;
  EXPECT_FALSE(battle.isSkillStopOtherLogic(false, false, true));
  battle.hooks = {};
  EXPECT_FALSE(battle.isViewSkillStopOtherLogic(1001, 2, false, false));  // no screen: not the player's view
}

}  // namespace
}  // namespace orv::app::battle
