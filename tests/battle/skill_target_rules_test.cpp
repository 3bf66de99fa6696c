// The first-target, area and miss rules on one field, rule by rule: which
// unit a skill picks, which units its effect reaches and which of them a hit
// misses.
#include <gtest/gtest.h>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

// A unit by side (0 the caster's, 1 the enemy) and formation index.
struct Who {
  int side;
  int fidx;
  bool operator==(const Who&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Who& w) { return o << (w.side ? "enemy " : "own ") << w.fidx; }

// The caster (own 1) stands at (400, 150) facing its target, enemy 1 at
// (480, 150):
//   own 2 (300, 150) 3000 of 10000 HP; own 3 (300, 250) 8000 of 40000;
//   enemy 2 (650, 150) 2000 of 10000; enemy 3 (1000, 290) 20000 of 50000;
//   enemy 4 (560, 150) 5000 of 10000; enemy 5 (500, 230) and enemy 6
//   (330, 150, behind the caster) unhurt.
struct Field : SkillBattle {
  void arrange(MsgData row) {
    auto still = [](int id, int fidx, BPos at, double hp) {
      UnitBattleData u = standing(id, fidx, at, hp, {1, 0, 0, 0});
      u.Attr2.AtkSpeed = 0;
      return u;
    };
    addMine(still(1, 1, {400, 150}, 10000));
    addMine(still(2, 2, {300, 150}, 10000));
    addMine(still(3, 3, {300, 250}, 40000));
    const std::pair<BPos, double> enemies[] = {{{480, 150}, 10000}, {{650, 150}, 10000}, {{1000, 290}, 50000},
                                               {{560, 150}, 10000}, {{500, 230}, 10000}, {{330, 150}, 10000}};
    for (int i = 0; i < 6; ++i) addTheirs(still(10001 + i, i + 1, enemies[i].first, enemies[i].second));
    skills.add(1, 1, row);
    ASSERT_TRUE(enter());
    frames(2);
    const BPos own[] = {{400, 150}, {300, 150}, {300, 250}};
    for (int i = 0; i < 3; ++i) place(mine(i + 1), own[i]);
    for (int i = 0; i < 6; ++i) place(theirs(i + 1), enemies[i].first);
    mine(2).attr().decHP(7000);
    mine(3).attr().decHP(32000);
    theirs(2).attr().decHP(8000);
    theirs(3).attr().decHP(30000);
    theirs(4).attr().decHP(5000);
    mine(1).changeTarget(theirs(1).handle());
  }
  Who who(UnitHandle h) {
    for (int f = 1; f <= 6; ++f) {
      if (f <= 3 && mine(f).handle() == h) return {0, f};
      if (theirs(f).handle() == h) return {1, f};
    }
    return {-1, 0};
  }
  BSkill& skill() { return *mine(1).skill(1); }
};

struct FirstTargetCase {
  int rule;
  std::optional<Who> target;
};

struct FirstTargets : Field, ::testing::WithParamInterface<FirstTargetCase> {};

TEST_P(FirstTargets, PickTheUnitTheirRuleNames) {
  const FirstTargetCase c = GetParam();
  arrange({{"ckFirstTargetType", c.rule}});
  const bool found = BSkillFuncM::ckFirstTarget(skill());
  EXPECT_EQ(found, c.target.has_value());
  if (c.target) {
    EXPECT_EQ(who(skill().target), *c.target);
  }
}

INSTANTIATE_TEST_SUITE_P(EachRule, FirstTargets,
                         ::testing::Values(FirstTargetCase{1, Who{1, 1}},    // the current target
                                           FirstTargetCase{2, Who{1, 1}},    // the target while it lives
                                           FirstTargetCase{3, Who{1, 1}},
                                           FirstTargetCase{4, Who{1, 6}},    // the nearest, behind
                                           FirstTargetCase{5, Who{1, 3}},    // the farthest
                                           FirstTargetCase{6, Who{0, 1}},    // the caster
                                           FirstTargetCase{7, Who{0, 2}},    // own lowest HP
                                           FirstTargetCase{8, Who{0, 3}},    // own most HP missing
                                           FirstTargetCase{9, Who{1, 2}},    // enemy lowest HP
                                           FirstTargetCase{10, Who{1, 3}},   // enemy most HP missing
                                           FirstTargetCase{13, Who{0, 3}},   // own lowest HP fraction
                                           FirstTargetCase{14, Who{1, 2}},   // enemy lowest HP fraction
                                           FirstTargetCase{16, Who{1, 1}},
                                           FirstTargetCase{0, std::nullopt},  // no rule: nobody
                                           FirstTargetCase{19, std::nullopt}),
                         [](const auto& info) { return "Rule" + std::to_string(info.param.rule); });

TEST_F(Field, RuleTwoFallsBackToTheNearestEnemyOnceTheTargetIsDead) {
  arrange({{"ckFirstTargetType", 2}});
  theirs(1).attr().killMyself();
  ASSERT_TRUE(BSkillFuncM::ckFirstTarget(skill()));
  EXPECT_EQ(who(skill().target), (Who{1, 6}));
}

TEST_F(Field, RuleTenAgainstASideAtFullHealthPicksTheCaster) {
  arrange({{"ckFirstTargetType", 10}});
  for (int f = 2; f <= 4; ++f) theirs(f).attr().addHP(1e6);
  ASSERT_TRUE(BSkillFuncM::ckFirstTarget(skill()));
  EXPECT_EQ(who(skill().target), (Who{0, 1}));
}

// Whether a sequence moved on by exactly `draws` draws since `before`.
::testing::AssertionResult drewSince(Random before, Random& now, int draws) {
  for (int i = 0; i < draws; ++i) before.raw();
  if (before.raw() == Random(now).raw()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the sequence did not move on by " << draws << " draws";
}

struct ForcedCase {
  int rule;
  enum { Alive, Dead, None } forced;
  int combatDraws;
};

std::string forcedCaseName(const ForcedCase& c) {
  static const char* const kForced[] = {"Living", "Dead", "No"};
  return "Rule" + std::to_string(c.rule) + kForced[c.forced] + "Forced";
}

struct ForcedTargets : Field, ::testing::WithParamInterface<ForcedCase> {};

// A living forced target (enemy 5) is taken as it is, without a draw; only a
// rule that then picks at random draws, once.
TEST_P(ForcedTargets, TakeALivingForcedTargetWithoutDrawing) {
  const ForcedCase c = GetParam();
  arrange({{"ckFirstTargetType", c.rule}});
  if (c.forced != ForcedCase::None) mine(1).setForceTarget(theirs(5).handle());
  if (c.forced == ForcedCase::Dead) theirs(5).attr().killMyself();
  const Random combat = ctx().combat, general = ctx().general;
  ASSERT_TRUE(BSkillFuncM::ckFirstTarget(skill()));
  EXPECT_TRUE(drewSince(combat, ctx().combat, c.combatDraws));
  EXPECT_TRUE(drewSince(general, ctx().general, 0));
  if (c.forced == ForcedCase::Alive) {
    EXPECT_EQ(who(skill().target), (Who{1, 5}));
  } else if (c.forced == ForcedCase::Dead) {
    EXPECT_NE(who(skill().target), (Who{1, 5}));
  }
}

INSTANTIATE_TEST_SUITE_P(EachRule, ForcedTargets,
                         ::testing::Values(ForcedCase{12, ForcedCase::Alive, 0}, ForcedCase{12, ForcedCase::Dead, 1},
                                           ForcedCase{12, ForcedCase::None, 1}, ForcedCase{1, ForcedCase::Alive, 0},
                                           ForcedCase{2, ForcedCase::Alive, 0}, ForcedCase{3, ForcedCase::Alive, 0},
                                           ForcedCase{4, ForcedCase::Alive, 0}, ForcedCase{5, ForcedCase::Alive, 0},
                                           ForcedCase{9, ForcedCase::Alive, 0}, ForcedCase{10, ForcedCase::Alive, 0},
                                           ForcedCase{14, ForcedCase::Alive, 0}, ForcedCase{16, ForcedCase::Alive, 0}),
                         [](const auto& info) { return forcedCaseName(info.param); });

struct AreaCase {
  int rule;
  int reach;
  bool ranged;
  std::vector<Who> units;
};

struct Areas : Field, ::testing::WithParamInterface<AreaCase> {};

TEST_P(Areas, ReachTheUnitsTheirRuleNamesInSideOrder) {
  const AreaCase c = GetParam();
  MsgData row = {{"ARangType", c.rule}, {"ARang", c.reach}};
  if (c.ranged) row["FlyType"] = 1;
  arrange(row);
  ASSERT_TRUE(skill().ckCanUse(true, true)) << skill().ckCanUse(true, true).code;
  const BSkillFuncM::Area a = BSkillFuncM::getTarget(skill());
  std::vector<Who> got;
  for (UnitHandle h : a.units) got.push_back(who(h));
  EXPECT_EQ(got, c.units);
}

constexpr Who e1{1, 1}, e2{1, 2}, e3{1, 3}, e4{1, 4}, e5{1, 5}, e6{1, 6}, o1{0, 1}, o2{0, 2}, o3{0, 3};

INSTANTIATE_TEST_SUITE_P(
    EachRule, Areas,
    ::testing::Values(AreaCase{1, 200, false, {e1}},
                      AreaCase{2, 200, false, {e1, e2, e3, e4, e5, e6}},
                      AreaCase{3, 200, false, {e1, e2, e3, e4, e5, e6}},
                      AreaCase{4, 200, false, {e1, e4, e5, e6}},          // around the caster
                      AreaCase{5, 200, false, {e1, e2, e4, e5, e6}},      // around the target
                      AreaCase{6, 200, false, {e1, e4}},                  // ahead, under 75 up or down
                      AreaCase{7, 200, false, {e1, e4, e5}},              // ahead, around the caster
                      AreaCase{8, 200, false, {e1, e4, e5}},
                      AreaCase{9, 200, false, {o1, o2, o3}},
                      AreaCase{10, 200, false, {e1}},
                      AreaCase{11, 200, false, {e1, e2, e4, e5, e6}},
                      AreaCase{12, 200, false, {e1, o1, o2}},             // own units around the target
                      AreaCase{13, 200, false, {e1}},
                      AreaCase{14, 200, false, {e1, e4}},                 // under 50 up or down
                      AreaCase{14, 200, true, {e1, e2, e4}},              // 1136 long when ranged
                      AreaCase{15, 200, false, {e1, e4, e5}},             // the sector ahead
                      AreaCase{16, 200, false, {e1, e4, e5}},
                      AreaCase{17, 200, false, {e1, e2, e4, e5, e6}},
                      AreaCase{17, 0, false, {e1, e2, e3, e4, e5, e6}},   // 0: the whole field
                      AreaCase{18, 200, false, {e1}},
                      AreaCase{19, 200, false, {e1, e4, e5, e6}},
                      AreaCase{20, 200, false, {e1, e4, e5}},             // under 100 up or down
                      AreaCase{21, 200, false, {e1, e4, e5}},
                      AreaCase{22, 200, false, {e1}},
                      AreaCase{25, 200, false, {e1, e4, e5}},
                      AreaCase{26, 200, false, {e1, e2, e4, e5, e6}},     // a band on both sides
                      AreaCase{26, 0, false, {}},                         // of no height
                      AreaCase{99, 200, false, {e1}}),                    // no rule: the target alone
    [](const auto& info) {
      return "Rule" + std::to_string(info.param.rule) + "Reach" + std::to_string(info.param.reach) +
             (info.param.ranged ? "Ranged" : "");
    });

TEST_F(Field, RuleEighteenPicksTheAllyThatDiedWithinFiveSeconds) {
  arrange({{"ckFirstTargetType", 18}});
  EXPECT_FALSE(BSkillFuncM::ckFirstTarget(skill()));  // nobody has died
  mine(2).attr().killMyself();
  frames(48);  // four seconds
  ASSERT_TRUE(BSkillFuncM::ckFirstTarget(skill()));
  EXPECT_EQ(who(skill().target), (Who{0, 2}));
  frames(24);  // six seconds
  EXPECT_FALSE(BSkillFuncM::ckFirstTarget(skill()));
}

TEST_F(Field, RuleTwentyTwoReplacesATargetThatDiedDuringTheWindUpByTheNearestEnemyAhead) {
  arrange({{"ARangType", 22}, {"ARang", 200}});
  ASSERT_TRUE(skill().ckCanUse(true, true));
  theirs(1).attr().killMyself();
  const BSkillFuncM::Area a = BSkillFuncM::getTarget(skill());
  ASSERT_EQ(a.units.size(), 1u);
  EXPECT_EQ(who(a.units[0]), (Who{1, 5}));  // 128 px away, nearer than enemy 4 at 160
  EXPECT_EQ(who(skill().target), (Who{1, 5}));
  EXPECT_TRUE(a.singleTarget);
}

TEST_F(Field, RuleTwentyTwoWithNobodyAheadInReachAnswersNobodyAndDropsTheTarget) {
  arrange({{"ARangType", 22}, {"ARang", 60}});
  ASSERT_TRUE(skill().ckCanUse(true, true));
  theirs(1).attr().killMyself();
  EXPECT_TRUE(BSkillFuncM::getTarget(skill()).units.empty());
  EXPECT_EQ(skill().target, kNoUnit);
}

struct MissCase {
  int area, first, useAng;
  Who probe;
  bool missed;
  int flyHurtType = 0;
};

struct Misses : Field, ::testing::WithParamInterface<MissCase> {
  BHero& unit(Who w) { return w.side ? theirs(w.fidx) : mine(w.fidx); }
};

// Reaches of 200 (ARang and, unless the case says otherwise, UseAng) seen
// from the caster at (400, 150) and its target's start at (480, 150).
TEST_P(Misses, FollowTheCheckOfTheirAreaAndFirstTargetPair) {
  const MissCase c = GetParam();
  arrange({{"ARangType", c.area},
           {"ckFirstTargetType", c.first},
           {"ARang", 200},
           {"UseAng", c.useAng},
           {"FlyHurtType", c.flyHurtType}});
  ASSERT_TRUE(skill().ckCanUse(true, true)) << skill().ckCanUse(true, true).code;
  EXPECT_EQ(BSkillFuncM::ckAttackMiss(skill(), unit(c.probe)), c.missed);
}

INSTANTIATE_TEST_SUITE_P(
    EachPair, Misses,
    ::testing::Values(MissCase{1, 1, 200, e2, true},     // the caster's reach: 250 away
                      MissCase{1, 1, 200, e6, false},    // 70 away, behind
                      MissCase{1, 1, 0, e3, false},      // a skill on its target reaches by UseAng: 0 never misses
                      MissCase{1, 2, 0, e3, true},       // other first targets reach by ARang
                      MissCase{1, 3, 200, e3, false},    // a pair without a check
                      MissCase{4, 6, 200, e2, true},
                      MissCase{4, 1, 200, e3, false},
                      MissCase{5, 1, 200, e2, false},    // 170 from the target's start
                      MissCase{5, 1, 200, e3, true},
                      MissCase{5, 1, 200, o3, false},    // the caster's side is exempt
                      MissCase{11, 7, 200, o3, false},
                      MissCase{11, 7, 200, e3, true},
                      MissCase{17, 1, 200, o3, true},    // 206 from the target's start, not exempt
                      MissCase{17, 1, 200, e2, false},
                      MissCase{18, 1, 200, e3, true},
                      MissCase{18, 1, 200, o2, false},
                      MissCase{6, 1, 200, e5, true},     // 80 up: not under 75
                      MissCase{20, 1, 200, e5, false},   // under 100
                      MissCase{21, 1, 200, e6, true},    // behind the start
                      MissCase{14, 1, 200, e5, true},    // not under 50
                      MissCase{14, 1, 200, e2, true},    // 250 ahead: not under 200
                      MissCase{14, 1, 200, e4, false},
                      MissCase{1, 1, 200, e3, false, 3},  // bouncing shots never miss for reach
                      MissCase{1, 1, 200, e3, false, 5}),
    [](const auto& info) {
      const MissCase& c = info.param;
      return "Area" + std::to_string(c.area) + "First" + std::to_string(c.first) + "UseAng" +
             std::to_string(c.useAng) + (c.probe.side ? "Enemy" : "Own") + std::to_string(c.probe.fidx) +
             (c.flyHurtType ? "Kind" + std::to_string(c.flyHurtType) : "");
    });

TEST_F(Field, AnInvincibleEnemyIsMissedEvenByABouncingShotAndAnInvincibleAllyNever) {
  arrange({{"ARangType", 3}, {"ckFirstTargetType", 1}, {"FlyHurtType", 5}});
  ASSERT_TRUE(skill().ckCanUse(true, true));
  theirs(4).buff().cInvincibleRef(1);
  mine(2).buff().cInvincibleRef(1);
  EXPECT_TRUE(BSkillFuncM::ckAttackMiss(skill(), theirs(4)));
  EXPECT_FALSE(BSkillFuncM::ckAttackMiss(skill(), mine(2)));
  EXPECT_FALSE(BSkillFuncM::ckAttackMiss(skill(), theirs(3)));
}

}  // namespace
}  // namespace orv::app::battle
