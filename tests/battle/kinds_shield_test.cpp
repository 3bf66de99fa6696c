// Shields, damage voiding and hit reactions: what each does to a hit in the
// damage formula, the immunities by damage type, the one-time block and the
// armour that slows melee attackers.
#include "KindBattle.h"

namespace orv::app::battle {
namespace {

// Each test starts from one battle already entered and run for one frame. The bearer has 100000
// HP, so no hit here comes near killing it, and the units and skill rows are set before enter().
struct Shields : test::KindBattle {
  void SetUp() override {
    addMine(idle(1, 1, {300, 150}, 100000));
    addTheirs(idle(10001, 1, {900, 150}));
    addTheirs(idle(10002, 2, {950, 150}));
    skills.add(10001, 0);                    // melee
    skills.add(10002, 0, {{"FlyType", 1}});  // ranged
    ASSERT_TRUE(enter());
    frames(1);
  }
  BHero& bearer() { return mine(1); }
  BHero& attacker() { return theirs(1); }
};

TEST_F(Shields, AnAbsorbShieldTakesHitsOfItsTypeUntilItsCapacityIsUsedThenStaysAndLetsThemPass) {
  struct Case {
    int id, type, otherType;
  };
  // Status 6 takes type 2 (magic) and status 7 type 1 (physical); the third number is a type the
  // shield must ignore.
  for (const Case& c : {Case{6, 2, 1}, Case{7, 1, 2}}) {
    SCOPED_TRACE(c.id);
    BBuff* shield = give(bearer(), c.id, 30, 1, with(500));
    ASSERT_TRUE(shield);
    // Another type passes unchanged and uses nothing.
    EXPECT_EQ(hit(bearer(), 250, c.otherType, &attacker()).first, 250);
    // 300 of the 500 is used, leaving 200.
    auto [d1, p1] = hit(bearer(), 300, c.type, &attacker());
    EXPECT_EQ(d1, 0);
    EXPECT_TRUE(raised(p1, ShowPromptID_Absorb));
    // The remaining 200 comes off 400 and the other 200 goes through. A hit absorbed only in part
    // raises no Absorb prompt.
    auto [d2, p2] = hit(bearer(), 400, c.type, &attacker());
    EXPECT_EQ(d2, 200);
    EXPECT_FALSE(raised(p2, ShowPromptID_Absorb));
    auto [d3, p3] = hit(bearer(), 250, c.type, &attacker());
    EXPECT_EQ(d3, 250);
    EXPECT_EQ(p3.count, 0);
    // Frames run here so that a removal at a container pass would show: being used up must not end
    // the status.
    frames(4);
    EXPECT_TRUE(bearer().buff().haveStatus(c.id));  // exhausted, still shown
    EXPECT_EQ(shield->effectNum(), 0);
    shield->removeSelf();
  }
}

TEST_F(Shields, AHitAbsorbedToTheLastPointRaisesThePromptAndDealsNothingNotTheMinimumOfOne) {
  give(bearer(), 6, 30, 1, with(500));
  // The hit equals the capacity, so 0 is left, and the floor of 1 seen with a full cut does not
  // apply.
  EXPECT_EQ(hit(bearer(), 500, 2, &attacker()).first, 0);
  EXPECT_EQ(hit(bearer(), 1, 2, &attacker()).first, 1);  // nothing left: the hit passes
}

TEST_F(Shields, ACutShieldTakesItsShareAndAFullCutWithoutPromptLeavesOne) {
  struct Case {
    double percent, damage, left;
  };
  // 99 % of 1000 leaves 10. 100 % would leave 0 and 150 % would leave -200, and both are lifted to
  // 1. A NaN percentage cuts nothing.
  for (const Case& c : {Case{50, 400, 200}, Case{99, 1000, 10}, Case{100, 400, 1}, Case{150, 400, 1},
                        Case{std::nan(""), 400, 400}}) {
    BBuff* cut = give(bearer(), 17, 30, 1, with(c.percent));
    EXPECT_EQ(hit(bearer(), c.damage, 1, &attacker()).first, c.left) << c.percent;
    // Without an attacker the cut does not act.
    EXPECT_EQ(hit(bearer(), c.damage, 1).first, c.damage) << c.percent;
    // Cuts left in place would multiply: the 99 % row would start from a hit already halved.
    cut->removeSelf();
  }
}

TEST_F(Shields, AMagicReflectVoidsTheHitAndBouncesItsShareAFrameLater) {
  give(bearer(), 54, 30, 1, with(50), &bearer(), 2);
  const double hp = attacker().attr().getCurHP();
  // A source value of 1 bounces the minimum of 1; the hit itself is voided.
  ctx().attackPrompts = PromptList{};
  // Half of 1 is 0.5, which the bounce raises to 1.
  const auto [d, prompts] = hit(bearer(), 1, 2, &attacker());
  EXPECT_EQ(d, 0);
  EXPECT_TRUE(raised(prompts, ShowPromptID_BounceHurt));
  EXPECT_TRUE(raised(prompts, ShowPromptID_VoidMA));
  // The bounce is only queued by the hit; the attacker loses HP when frames run.
  EXPECT_EQ(attacker().attr().getCurHP(), hp);
  // Cleared so that the single tick counted below can only come from the frames after the hit.
  heard.clear();
  frames(2);
  ASSERT_EQ(ticksOf(54).size(), 1u);
  EXPECT_EQ(ticksOf(54)[0].ID, attacker().getFIdx());
  EXPECT_EQ(attacker().attr().getCurHP(), hp - 1);
  // Physical hits are not the reflect's.
  EXPECT_EQ(hit(bearer(), 300, 1, &attacker()).first, 300);
}

TEST_F(Shields, ABanishedUnitTakesNoPhysicalDamageMoreMagicAndGetsItsSpeedBack) {
  BHero& u = bearer();
  // The 150 and 200 expected below are absolute values, so they rely on the idle unit having no
  // move speed of its own.
  u.attr().addAttr(Attr_MvSpeed, 200);
  BBuff* b = give(u, 66, 30, 1, with(50, 25));
  EXPECT_EQ(u.attr().getAttr(Attr_MvSpeed), 150);
  EXPECT_FALSE(u.buff().canNormalA());
  EXPECT_EQ(hit(u, 400, 1, &attacker()).first, 0);
  EXPECT_EQ(hit(u, 400, 2, &attacker()).first, 600);
  EXPECT_EQ(hit(u, 400, 3, &attacker()).first, 400);
  b->removeSelf();
  EXPECT_EQ(u.attr().getAttr(Attr_MvSpeed), 200);
  EXPECT_EQ(hit(u, 400, 1, &attacker()).first, 400);
}

TEST_F(Shields, AbsorbIntoHealingTurnsEveryHitIntoAHealOfItsShare) {
  BHero& u = bearer();
  // Opens a gap in the HP that the heals can fill. Each hit of 1000 gives back 20 %, so the
  // physical and the magic one add 200 + 200 = 400.
  u.attr().decHP(5000);
  const double hp = u.attr().getCurHP();
  give(u, 67, 30, 1, with(20));
  for (int i = 0; i < 2; ++i) {
    const auto [d, prompts] = hit(u, 1000, 1 + i, &attacker());
    EXPECT_EQ(d, 0);
    EXPECT_TRUE(raised(prompts, ShowPromptID_Absorb));
  }
  EXPECT_EQ(u.attr().getCurHP(), hp + 400);
}

TEST_F(Shields, ImmunitiesVoidTheirTypesAndOnlyInvincibilityOrAllDamageVoidsHoly) {
  struct Case {
    int id;
    bool physical, magic, holy;
  };
  for (const Case& c : {Case{46, true, false, false}, Case{47, false, true, false}, Case{71, true, true, true},
                        Case{118, true, true, true}, Case{102, true, true, true}}) {
    SCOPED_TRACE(c.id);
    BBuff* b = give(bearer(), c.id, 30, MaxCD);
    ASSERT_TRUE(b);
    // Only voided or not is compared here; the exact 300 is checked once the status is gone.
    EXPECT_EQ(hit(bearer(), 300, 1, &attacker()).first == 0, c.physical);
    EXPECT_EQ(hit(bearer(), 300, 2, &attacker()).first == 0, c.magic);
    EXPECT_EQ(hit(bearer(), 300, 3, &attacker()).first == 0, c.holy);
    b->removeSelf();
    for (int type = 1; type <= 3; ++type) EXPECT_EQ(hit(bearer(), 300, type, &attacker()).first, 300);
  }
}

TEST_F(Shields, AOneTimeBlockCutsTheFirstLossAndEndsOnlyAtTheNextSkillHit) {
  BHero& u = bearer();
  const double hp = u.attr().getCurHP();
  give(u, 111, 30, MaxCD);
  // Status damage uses the block; the effect stays.
  give(u, 8, 1, MaxCD, with(1000));
  // The block takes 600 of the 1000. The loss comes as the status is given, before any frame runs.
  EXPECT_EQ(u.attr().getCurHP(), hp - 400);
  frames(2);
  EXPECT_TRUE(u.buff().haveStatus(111));
  // A direct hit, unlike the status damage, ends the effect, which is gone after the next frame.
  u.beHurt(nullptr, 100, false, attacker().handle(), PromptList{});
  frames(1);
  EXPECT_FALSE(u.buff().haveStatus(111));
}

TEST_F(Shields, TheArmourSlowsMeleeAttackersOnlyForItsTime) {
  BHero& u = bearer();
  const double armour = u.attr().getAttr(Attr_PArmor);
  struct Case {
    double p2, p3;
    double slow, keep;
  };
  // Zero for the slow or its time selects the default; 30 and 3 are taken as given.
  for (const Case& c : {Case{0, 0, Buff_45::kDefaultSlow, Buff_45::kDefaultSlowTime}, Case{30, 3, 30, 3}}) {
    BBuff* b = give(u, 45, 30, MaxCD, with(80, c.p2, c.p3));
    EXPECT_EQ(u.attr().getAttr(Attr_PArmor), armour + 80);
    ASSERT_EQ(theirs(1).aDisType(), ADisType_Close);
    ASSERT_NE(theirs(2).aDisType(), ADisType_Close);
    // The reaction is called directly for both attackers, so only their distance type can make the
    // difference.
    u.buff().beHurtEffct(theirs(1).handle(), 0);
    u.buff().beHurtEffct(theirs(2).handle(), 0);
    const BBuff* slow = theirs(1).buff().getFirstObjByStatus(HStatus_buff_9);
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->params().p1, c.slow);
    EXPECT_EQ(slow->keepTime(), c.keep);
    EXPECT_FALSE(theirs(2).buff().haveStatus(HStatus_buff_9));
    b->removeSelf();
    EXPECT_EQ(u.attr().getAttr(Attr_PArmor), armour);
    // The slow outlives the armour that caused it. Left on, it would be the first one found in the
    // second case and show the default values.
    theirs(1).buff().getFirstObjByStatus(HStatus_buff_9)->removeSelf();
  }
}

TEST_F(Shields, ThePassAsksShieldsInCreationOrderAndStopsOnceNothingIsLeft) {
  BHero& u = bearer();
  auto* first = static_cast<Buff_6*>(give(u, 6, 30, 1, with(100)));
  // The place of the cut matters. Asked first, it would turn 300 into 150, the shields would take
  // 100 and 50, and the third would still have 50 left to swallow the next hit.
  give(u, 17, 30, 1, with(50));
  auto* third = static_cast<Buff_6*>(give(u, 6, 30, 1, with(100)));
  // 300: the first takes 100, the cut halves 200 to 100, the third takes it all.
  EXPECT_EQ(hit(u, 300, 2, &attacker()).first, 0);
  EXPECT_EQ(first->effectValue, 100);
  EXPECT_EQ(third->effectValue, 100);
  // 50 with both spent: halved only.
  EXPECT_EQ(hit(u, 50, 2, &attacker()).first, 25);
}

}  // namespace
}  // namespace orv::app::battle

namespace orv::app::battle {
namespace {

// One battle in which a magic shield absorbs a whole hit of `absorbed`.
struct AbsorbRun final : test::KindBattle {
  // The googletest base declares TestBody pure virtual; this empty one lets the test below create
  // battles as plain objects.
  void TestBody() override {}
  uint64_t hashAfter(double absorbed) {
    battle.keepHashChain(true);
    addMine(idle(1, 1, {300, 150}));
    addTheirs(idle(10001, 1, {900, 150}));
    // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot stand in a
    // function that returns a value.
    EXPECT_TRUE(enter());
    frames(2);
    give(mine(1), 6, 30, 1, with(500));
    // Both 100 and 200 fit in the 500, so no HP is lost either way and the runs differ only in
    // what the shield has used.
    hit(mine(1), absorbed, 2, &theirs(1));
    frames(1);
    return battle.hash();
  }
};

TEST(ShieldHash, TwoBattlesThatDifferOnlyInWhatAShieldAbsorbedHashApart) {
  // Each run needs its own battle. The two equal runs show that the hash repeats; without that, a
  // different hash for 200 would prove nothing.
  AbsorbRun a, b, c;
  const uint64_t h100 = a.hashAfter(100);
  EXPECT_EQ(h100, b.hashAfter(100));
  EXPECT_NE(h100, c.hashAfter(200));
}

}  // namespace
}  // namespace orv::app::battle
