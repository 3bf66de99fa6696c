// The control kinds: their locks and what they do to a fighting unit, the
// taunt and its target locks, the charm, the focus mark, displacement and
// its keep time, and the wander with its draws.
#include <gtest/gtest.h>

#include <limits>

#include "SkillBattle.h"
#include "app/battle/buff/BuffAttrKinds.h"
#include "app/battle/buff/BuffControlKinds.h"
#include "app/battle/BRandomDraw.h"
#include "app/battle/buff/BuffControlWander.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

constexpr double kFrame = 1.0 / 12.0;

struct Control : SkillBattle {
  Control() {
    // The real kinds, over the tests' stand-ins of the shared fixture.
    addControlKinds(ctx().buffKinds);
    addAttrChangeKinds(ctx().buffKinds);
  }
  // Hero 1 at (400, 150) beside a monster that neither walks nor attacks;
  // hero 2 far behind on the same side. Both heroes can move (a unit of
  // speed 0 is held in place for good).
  void duel() {
    addMine(standing(1, 1, {400, 150})).Attr2.MvSpeed = 120;
    addMine(standing(2, 2, {100, 150})).Attr2.MvSpeed = 120;
    UnitBattleData foe = standing(10001, 1, {480, 150}, 1e7);
    foe.Attr2.AtkSpeed = 0;
    addTheirs(foe);
    skills.add(1, 0, MsgData::object());
    skills.add(2, 0, MsgData::object());
  }
  // A status from the foe on one of my units, through a skill of its own.
  BBuff* fromFoe(BHero& bearer, int id, double keep, EffectParams p = EffectParams::noneGiven()) {
    return bearer.buff().addStatus(BuffSkill{theirs(1).handle(), 0, 0, 1}, id, keep, std::nullopt, std::nullopt, p);
  }
  int hitsBy(int64_t pid, int fmtIdx) const {
    int n = 0;
    for (const auto& h : heard.of<NBeHurt>())
      if (h.APID == pid && h.AID == fmtIdx) ++n;
    return n;
  }
  struct Locks {
    int move, normal, skill, target;
    bool operator==(const Locks&) const = default;
  };
  static Locks locksOf(const BHero& u) {
    const BHeroBuff& b = u.buff();
    return {b.deMoveRef(), b.deNormalARef(), b.deSkillARef(), b.deChangeTRef()};
  }
};

TEST_F(Control, EachLockKindRaisesItsLocksAndItsClearLowersExactlyThose) {
  duel();
  ASSERT_TRUE(enter());
  struct Case {
    int id;
    Locks raised;
  };
  const Case cases[] = {
      {1, {1, 1, 1, 0}},  {3, {0, 0, 1, 0}},  {12, {1, 1, 1, 1}}, {13, {1, 0, 0, 0}}, {16, {1, 1, 1, 0}},
      {21, {1, 1, 1, 1}}, {23, {1, 1, 1, 1}}, {38, {1, 1, 1, 0}}, {43, {1, 1, 1, 0}}, {75, {1, 1, 1, 0}},
      {76, {1, 1, 1, 0}}, {101, {1, 1, 1, 0}}, {4, {0, 0, 1, 0}}, {20, {1, 1, 1, 0}}, {25, {1, 1, 1, 0}},
      {70, {1, 1, 1, 0}}, {114, {1, 1, 1, 0}},
  };
  BHero& u = mine(1);
  for (const Case& c : cases) {
    ASSERT_EQ(locksOf(u), (Locks{0, 0, 0, 0})) << c.id;
    BBuff* b = fromFoe(u, c.id, 5);
    ASSERT_TRUE(b) << c.id;
    EXPECT_EQ(locksOf(u), c.raised) << c.id;
    b->removeSelf();
    EXPECT_EQ(locksOf(u), (Locks{0, 0, 0, 0})) << c.id;
  }
}

struct LockFightCase {
  int id;
  bool attacks;
};
struct LockFight : Control, ::testing::WithParamInterface<LockFightCase> {};

TEST_P(LockFight, AStunnedFrozenOrSleepingUnitStopsAttackingASilencedOrRootedOneDoesNot) {
  const LockFightCase c = GetParam();
  duel();
  ASSERT_TRUE(enter());
  frames(24);
  const int before = hitsBy(1001, 1);
  ASSERT_GE(before, 1);
  ASSERT_TRUE(fromFoe(mine(1), c.id, 6));
  frames(12 * 5);
  EXPECT_EQ(hitsBy(1001, 1) > before, c.attacks);
  // Once it ends the unit fights again.
  frames(12 * 4);
  EXPECT_GT(hitsBy(1001, 1), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LockFight,
                         ::testing::Values(LockFightCase{1, false}, LockFightCase{12, false}, LockFightCase{38, false},
                                           LockFightCase{3, true}, LockFightCase{13, true}),
                         [](const auto& info) { return "status" + std::to_string(info.param.id); });

TEST_F(Control, AStunInTheMiddleOfAWindUpBreaksTheSkillNamingTheCaster) {
  addMine(standing(1, 1, {400, 150}));
  UnitBattleData foe = standing(10001, 1, {480, 150}, 1e7);
  foe.Attr2.AtkSpeed = 0;
  addTheirs(foe);
  // A normal attack with a long wind-up.
  skills.add(1, 0, {{"PreTime", 48}});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return mine(1).curSkill() && mine(1).curSkill()->status == AStatus_Pre; }));
  ASSERT_TRUE(fromFoe(mine(1), 1, 3));
  EXPECT_EQ(mine(1).curSkill(), nullptr);
  frames(12);
  EXPECT_EQ(hitsBy(1001, 1), 0);
}

TEST_F(Control, ATauntTurnsTheBearerOnItsCasterAndLiftsAFreezesTargetLockForGood) {
  duel();
  ASSERT_TRUE(enter());
  BHero& u = mine(1);
  BBuff* freeze = fromFoe(u, 12, 10);
  ASSERT_TRUE(freeze);
  EXPECT_EQ(u.buff().deChangeTRef(), 1);
  BBuff* taunt = fromFoe(u, 2, 2);
  ASSERT_TRUE(taunt);
  EXPECT_EQ(u.buff().deChangeTRef(), 1);  // reset to 0, then its own lock
  // Its action is broken off with the hit stagger.
  EXPECT_TRUE(u.buff().haveStatus(101));
  taunt->removeSelf();
  freeze->removeSelf();
  EXPECT_EQ(u.buff().deChangeTRef(), 0);

  // Without a lock in the way, the taunted unit targets the caster.
  BHero& far = mine(2);
  ASSERT_TRUE(fromFoe(far, 2, 5));
  EXPECT_EQ(far.getTarget(), theirs(1).handle());
  EXPECT_TRUE(far.cannotCrl().first);
}

TEST_F(Control, ShackleAndHoldEndWithTheirCasterAndTheShackleHurtsEachPeriod) {
  duel();
  ASSERT_TRUE(enter());
  frames(12);  // an effect counted at battle time 0 would run again at once
  BHero& u = mine(1);
  EffectParams p;
  p.p1 = 50;
  const double hp = u.attr().getCurHP();
  BBuff* shackle = u.buff().addStatus(BuffSkill{theirs(1).handle(), 0, 0, 1}, 21, 20, 1.0, std::nullopt, p);
  BBuff* hold = fromFoe(u, 23, 20);
  ASSERT_TRUE(shackle && hold);
  EXPECT_LT(u.attr().getCurHP(), hp);
  const double once = hp - u.attr().getCurHP();
  frames(13);  // past one period
  EXPECT_DOUBLE_EQ(hp - u.attr().getCurHP(), 2 * once);
  theirs(1).attr().killMyself();
  frames(1);
  EXPECT_FALSE(u.buff().haveStatus(21));
  EXPECT_FALSE(u.buff().haveStatus(23));
  EXPECT_EQ(locksOf(u), (Locks{0, 0, 0, 0}));
}

TEST_F(Control, AShackleWhoseFirstRunKillsItsBearerGivesItsLocksBack) {
  duel();
  ASSERT_TRUE(enter());
  BHero& u = mine(1);
  EffectParams p;
  p.p1 = 1e6;
  u.buff().addStatus(BuffSkill{theirs(1).handle(), 0, 0, 1}, 21, 20, 1.0, std::nullopt, p);
  EXPECT_TRUE(u.isDead());
  EXPECT_EQ(locksOf(u), (Locks{0, 0, 0, 0}));
}

struct Charm : Control, ::testing::WithParamInterface<bool> {};

TEST_P(Charm, ACharmTurnsTheBearerOnItsSideAndTheEnemiesLetGoOnlyWhenItIsNotAlone) {
  const bool alone = GetParam();
  duel();
  ASSERT_TRUE(enter());
  frames(24);
  BHero& u = mine(1);
  if (alone) mine(2).attr().killMyself();
  theirs(1).changeTarget(u.handle());
  ASSERT_TRUE(fromFoe(u, 4, 3));
  EXPECT_EQ(u.getTarget(), alone ? kNoUnit : mine(2).handle());
  EXPECT_EQ(theirs(1).getTarget(), alone ? u.handle() : kNoUnit);
  // A charmed unit takes no further effect; its end drops its target.
  EXPECT_FALSE(u.buff().addStatus(std::nullopt, 5, 3));
  u.buff().getFirstObjByStatus(4)->removeSelf();
  EXPECT_EQ(u.getTarget(), kNoUnit);
  EXPECT_EQ(u.buff().deSkillARef(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, Charm, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "alone" : "withAFriend"; });

TEST_F(Control, AFocusMarkRewardsItsCasterOnlyWhenTheBearerDiesUnderIt) {
  duel();
  ASSERT_TRUE(enter());
  frames(24);  // past the units' birth, when they take no orders
  EffectParams p;
  p.p1 = 40;
  BHero& caster = mine(2);
  BHero& foe = theirs(1);
  const double pa = caster.attr().getAttr(Attr_PAttack), ma = caster.attr().getAttr(Attr_MAttack);
  const BuffSkill bySecond{caster.handle(), 0, 0, 1};
  BBuff* mark = foe.buff().addStatus(bySecond, 69, 3, std::nullopt, std::nullopt, p);
  ASSERT_TRUE(mark);
  // Every unit of the enemy side is sent at the marked one.
  EXPECT_EQ(mine(1).forceTarget(), foe.handle());
  EXPECT_EQ(mine(2).forceTarget(), foe.handle());
  mark->removeSelf();
  EXPECT_EQ(caster.attr().getAttr(Attr_PAttack), pa);

  foe.buff().addStatus(bySecond, 69, 3, std::nullopt, std::nullopt, p);
  foe.attr().killMyself();
  EXPECT_EQ(caster.attr().getAttr(Attr_PAttack), pa + 40);
  EXPECT_EQ(caster.attr().getAttr(Attr_MAttack), ma + 40);
}

TEST_F(Control, AKnockBackPushesForThreeTenthsAndARefreshExtendsItWithoutASecondPush) {
  duel();
  ASSERT_TRUE(enter());
  BHero& u = mine(1);
  heard.clear();
  const double x = u.getPos().x;
  BBuff* push = fromFoe(u, 20, 1);
  ASSERT_TRUE(push);
  // The foe stands right of it: pushed 200 to the left, facing the foe.
  EXPECT_EQ(u.getPos().x, x - 200);
  EXPECT_EQ(heard.of<NChangeStatus>().size(), 1u);
  ASSERT_EQ(heard.of<NChangePos>().size(), 1u);
  EXPECT_EQ(heard.of<NChangePos>()[0].Dir, 1);
  EXPECT_DOUBLE_EQ(push->keepTime(), 0.3);
  frames(1);
  EXPECT_FALSE(fromFoe(u, 20, 1));  // refreshed
  EXPECT_EQ(u.getPos().x, x - 200);
  const double refreshed = time();
  ASSERT_TRUE(runUntil([&] { return !u.buff().haveStatus(20); }));
  EXPECT_GE(time() - refreshed, 1.0);
  EXPECT_LT(time() - refreshed, 1.0 + 2 * kFrame);
  EXPECT_EQ(locksOf(u), (Locks{0, 0, 0, 0}));

  // A given distance; and a rooted unit is locked but neither moved nor announced.
  EffectParams p;
  p.p1 = 50;
  const double x2 = u.getPos().x;
  BBuff* shortPush = fromFoe(u, 20, 1, p);
  EXPECT_EQ(u.getPos().x, x2 - 50);
  shortPush->removeSelf();
  // A distance that is no number pushes nothing.
  p.p1 = std::numeric_limits<double>::infinity();
  BBuff* noPush = fromFoe(u, 20, 1, p);
  EXPECT_EQ(u.getPos().x, x2 - 50);
  noPush->removeSelf();
  ASSERT_TRUE(fromFoe(u, 13, 5));
  heard.clear();
  ASSERT_TRUE(fromFoe(u, 25, 1));
  EXPECT_EQ(u.getPos().x, x2 - 50);
  EXPECT_TRUE(heard.of<NChangeStatus>().empty());
  EXPECT_EQ(u.buff().deMoveRef(), 2);
  // Without a refresh the 1 s push ends in the first frame 0.3 s after it began.
  BBuff* lone = fromFoe(mine(2), 20, 1);
  ASSERT_TRUE(lone);
  const double began = time();
  ASSERT_TRUE(runUntil([&] { return !mine(2).buff().haveStatus(20); }));
  // Frames of 1/12 s + 0.01; the clock read after the frame that ended it.
  EXPECT_GE(time() - began, 0.3);
  EXPECT_LT(time() - began, 0.3 + 2 * (kFrame + 0.01));
  // The float never moves and is always announced.
  heard.clear();
  ASSERT_TRUE(fromFoe(mine(2), 70, 1));
  EXPECT_EQ(heard.of<NChangeStatus>().size(), 1u);
}

TEST_F(Control, APullDrawsTheBearerToWhereTheSkillsTargetStoodForOneFrame) {
  duel();
  ASSERT_TRUE(enter());
  BHero& u = mine(2);
  BSkill* cast = mine(1).normalSkill();
  ASSERT_TRUE(cast);
  cast->targetStartPos = BPos{700, 400};
  BBuff* pull = u.buff().addStatus(BuffSkill{mine(1).handle(), 0, 0, 1}, 114, 5);
  ASSERT_TRUE(pull);
  EXPECT_EQ(u.getPos(), (BPos{700, 300}));  // clamped to the field
  EXPECT_DOUBLE_EQ(pull->keepTime(), kFrame);
  // Without a skill it cannot know where to go: locked, not moved, not announced.
  heard.clear();
  frames(3);
  const BPos at = u.getPos();
  ASSERT_TRUE(u.buff().addStatus(std::nullopt, 114, 5));
  EXPECT_EQ(u.getPos(), at);
  EXPECT_TRUE(heard.of<NChangeStatus>().empty());
}

TEST_F(Control, AWanderWalksOnItsOwnAndEndingAFearLeavesThePolymorphsSheep) {
  duel();
  ASSERT_TRUE(enter());
  BHero& u = mine(2);
  ASSERT_TRUE(fromFoe(u, 26, 10));
  EffectParams p;
  p.p1 = 10;
  BBuff* fear = fromFoe(u, 63, 10, p);
  ASSERT_TRUE(fear);
  EXPECT_TRUE(u.buff().sheep());
  EXPECT_EQ(u.cannotCrl(), (std::pair<bool, int>{true, BERR_sheep}));
  EXPECT_TRUE(u.hasSpeBehavior());
  const BPos start = u.getPos();
  frames(12);
  EXPECT_NE(u.getPos(), start);
  fear->removeSelf();
  EXPECT_EQ(u.buff().sheepRef(), 1);
  EXPECT_TRUE(u.hasSpeBehavior());
  u.buff().getFirstObjByStatus(26)->removeSelf();
  EXPECT_EQ(u.buff().sheepRef(), 0);
  EXPECT_FALSE(u.hasSpeBehavior());
}

TEST(RandomDraw, RealBoundsAreFlooredAndOneBelowOneDrawsNothing) {
  struct Case {
    double bound;
    bool draws;
    double below;
  };
  for (const Case& c : {Case{0.99, false, 1}, Case{-5, false, 1}, Case{1, true, 1}, Case{2.7, true, 2},
                        Case{1e30, true, 1e9}}) {
    Random r(7), same(7);
    const double got = reseedBelow(r, c.bound);
    EXPECT_GE(got, 0) << c.bound;
    EXPECT_LT(got, c.below) << c.bound;
    EXPECT_EQ(r.raw() != same.raw(), c.draws) << c.bound;
  }
  // randomRang draws only when the upper bound exceeds the lower, and then
  // below their difference, floored.
  Random r(7), same(7);
  EXPECT_EQ(randomRangReal(r, 8, 8), 8);
  EXPECT_EQ(randomRangReal(r, 8, 8.9), 8);
  EXPECT_EQ(r.raw(), same.raw());
  const double v = randomRangReal(r, 8.5, 10.6);
  EXPECT_TRUE(v == 8.5 || v == 9.5) << v;
}

struct WanderCase {
  int id;
  double speed;
  bool draws;
};
struct WanderDraws : Control, ::testing::WithParamInterface<WanderCase> {};

// Span L = one frame x period x speed: 26 (period 60) at speed 0.1 and 63
// (period 20) at 0.3 give 0.5, below 1 for both draws; at 12 they give 60
// and 20.
TEST_P(WanderDraws, AWanderWhoseSpanIsBelowOneDrawsNothing) {
  const WanderCase c = GetParam();
  duel();
  setup.side1.HeroIf[1].Attr2.MvSpeed = c.speed;
  ASSERT_TRUE(enter());
  BHero& u = mine(2);
  ASSERT_TRUE(fromFoe(u, c.id, 10));
  Random before = ctx().combat;
  // The first point is picked on the first walk frame.
  u.onUpdate();
  Random after = ctx().combat;
  EXPECT_EQ(after.raw() != before.raw(), c.draws);
}

INSTANTIATE_TEST_SUITE_P(Spans, WanderDraws,
                         ::testing::Values(WanderCase{26, 0.1, false}, WanderCase{63, 0.3, false},
                                           WanderCase{26, 12, true}, WanderCase{63, 12, true}),
                         [](const auto& info) {
                           return "status" + std::to_string(info.param.id) + (info.param.draws ? "_draws" : "_none");
                         });

}  // namespace
}  // namespace orv::app::battle
