// The one-shot effects: what each does to its target and doer, at the edges
// of its numbers, and what it tells the battle screen (or that it keeps
// quiet).
#include "UnitBattle.h"
#include "app/battle/BSOnceEffect.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

struct OnceEffects : test::UnitBattle {
  OnceEffects() {
    setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
    setup.side1.HeroIf.push_back(test::unitRecord(2, 2, 1000, BPos{250, 100}));
    setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
    setup.side2.HeroIf.push_back(test::unitRecord(10002, 2, 2000, BPos{700, 50}));
    // Nobody walks: the units stay where the cases put them.
    for (auto* side : {&setup.side1, &setup.side2})
      for (UnitBattleData& u : side->HeroIf) u.Attr2.MvSpeed = 0;
    EXPECT_TRUE(enter());
    BSOnceEffect::init();
  }
  BHero& doer() { return mine(1); }
  std::vector<MsgData> sent() const { return sink.of(MSGID_skill_once_effect_NTF); }
  static OnceEffectParams p1(double v, double k = 0) {
    OnceEffectParams p;
    p.p1 = v;
    p.p1k = k;
    return p;
  }
};

TEST_F(OnceEffects, TheTableHoldsEighteenEffectsAndIgnoresOtherIds) {
  for (int id = 1; id <= 18; ++id) EXPECT_TRUE(BSOnceEffect::has(id)) << id;
  for (int id : {-1, 0, 19, 1000}) {
    EXPECT_FALSE(BSOnceEffect::has(id)) << id;
    BSOnceEffect::effect(theirs(1), &doer(), id, p1(500), 0, 1);
  }
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(theirs(1).attr().getCurHP(), 1000);
}

TEST_F(OnceEffects, ACureReportsWhatItComputedWhileTheLimitCapsTheGain) {
  BHero& t = mine(2);
  t.attr().decHP(50);
  sink.got.clear();
  BSOnceEffect::effect(t, nullptr, HOE_oncee_2, p1(80), 0, 2);
  EXPECT_EQ(t.attr().getCurHP(), 1000);
  const auto n = sent();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0]["PID"], 1001);
  EXPECT_EQ(n[0]["ID"], 2);
  EXPECT_EQ(n[0]["DPID"], 0);
  EXPECT_EQ(n[0]["DID"], 0);
  EXPECT_EQ(n[0]["OEID"], HOE_oncee_2);
  EXPECT_EQ(n[0]["BuffID"], 0);
  EXPECT_EQ(n[0]["Params"], (MsgData{{"CurHP", 950}, {"EffectValue", 80}, {"MaxHP", 1000}, {"Crit", false}}));
  // No HP notification of its own: the one-shot one tells the screen.
  EXPECT_TRUE(sink.of(MSGID_change_hp_NTF).empty());
}

TEST_F(OnceEffects, ADamageOnAVoidingTargetIsZeroAndStillTold) {
  BHero& t = theirs(1);
  t.buff().cVoidPHurtRef(1);
  BSOnceEffect::effect(t, &doer(), HOE_oncee_4, p1(300, 1), 57, 1);
  EXPECT_EQ(t.attr().getCurHP(), 1000);
  const auto n = sent();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0]["DPID"], 1001);
  EXPECT_EQ(n[0]["DID"], 1);
  EXPECT_EQ(n[0]["BuffID"], 57);
  EXPECT_EQ(n[0]["Params"], (MsgData{{"CurHP", 1000}, {"EffectValue", 0}, {"MaxHP", 1000}, {"Crit", false}}));
}

TEST_F(OnceEffects, ADamageTakesTheHpReallyLost) {
  BHero& t = theirs(1);
  BSOnceEffect::effect(t, nullptr, HOE_oncee_3, p1(120.7), 0, 3);
  EXPECT_EQ(t.attr().getCurHP(), 880);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0]["Params"]["EffectValue"], -120);
  EXPECT_EQ(sent()[0]["Params"]["CurHP"], 1000);
}

TEST_F(OnceEffects, TheCappedShareNeverLeavesLessThanATwentiethAndKeepsQuietBelowIt) {
  struct Case {
    double hp, p1, left;
    bool told;
  };
  const Case cases[] = {
      {300, 50, 50, true},   // would fall below the floor: stops at it
      {1000, 50, 500, true},  // well above: the whole share
      {550, 50, 50, true},    // lands exactly on the floor
      {51, 50, 50, true},     // one above the floor
      {50, 50, 50, false},    // at the floor: left alone
      {20, 50, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    BHero& t = theirs(1);
    t.attr().addHP(1000);
    t.attr().decHP(1000 - c.hp);
    sink.got.clear();
    BSOnceEffect::effect(t, &doer(), HOE_oncee_10, p1(c.p1), 0, 1);
    EXPECT_EQ(t.attr().getCurHP(), c.left);
    ASSERT_EQ(sent().size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(sent()[0]["Params"], (MsgData{{"CurHP", c.hp}, {"EffectValue", c.left - c.hp}, {"MaxHP", 1000}, {"Crit", false}}));
    }
  }
}

TEST_F(OnceEffects, ThePercentageDamageScalesBothPartsByTheLimit) {
  // Flat 10 % of 2000; the multiplier (2000 x 0) adds nothing here.
  BHero& t = theirs(2);
  BSOnceEffect::effect(t, nullptr, HOE_oncee_8, p1(10), 0, 3);
  EXPECT_EQ(t.attr().getCurHP(), 1800);
  EXPECT_EQ(sent().at(0)["Params"]["MaxHP"], 2000);
}

TEST_F(OnceEffects, EnergyDrainMovesTheFlooredShareBothWays) {
  BHero& t = theirs(1);
  t.attr().addMP(301);
  doer().attr().decMP(doer().attr().getCurMP());
  BSOnceEffect::effect(t, &doer(), HOE_oncee_11, p1(50), 0, 1);
  EXPECT_EQ(t.attr().getCurMP(), 151);
  EXPECT_EQ(doer().attr().getCurMP(), 150);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0]["Params"], MsgData::object());
}

TEST_F(OnceEffects, AReviveGivesHpEnergyAndAiEnergyThenTheReviveEvent) {
  BHero& t = theirs(2);
  t.attr().decHP(5000);
  ASSERT_TRUE(t.isDead());
  // The fatal blow filled some energy; start the revive from none.
  t.attr().decMP(t.attr().getCurMP());
  t.attr().decAIMP(t.attr().getCurAIMP());
  const double mp = t.attr().getCurMP(), aimp = t.attr().getCurAIMP();
  sink.got.clear();
  OnceEffectParams p = p1(30);
  p.p2 = 50;
  BSOnceEffect::effect(t, &doer(), HOE_oncee_12, p, 0, 1);
  EXPECT_EQ(t.attr().getCurHP(), 600);
  EXPECT_EQ(t.attr().getCurMP() - mp, 500);
  EXPECT_EQ(t.attr().getCurAIMP() - aimp, 500);
  EXPECT_EQ(t.getCurFsmStateName(), STATE_alive);
  // The HP goes out with its cause, before the one-shot notification.
  const auto hp = sink.of(MSGID_change_hp_NTF);
  ASSERT_EQ(hp.size(), 1u);
  EXPECT_EQ(hp[0]["Type"], MP_CType_alive);
  ASSERT_EQ(sent().size(), 1u);
}

TEST_F(OnceEffects, LifeStealHealsAShareOfTheDamageAndEnergyGiftsAdd) {
  BHero& t = doer();
  t.attr().decHP(400);
  BSOnceEffect::effect(t, nullptr, HOE_oncee_13, [] {
    OnceEffectParams p;
    p.p1 = 30;
    p.hurtvalue = 500;
    return p;
  }(), 0, 1);
  EXPECT_EQ(t.attr().getCurHP(), 750);
  EXPECT_EQ(sink.of(MSGID_change_hp_NTF).back()["Type"], HP_CType_vampire);
  const double mp = t.attr().getCurMP();
  BSOnceEffect::effect(t, nullptr, HOE_oncee_14, p1(120), 0, 1);
  EXPECT_EQ(t.attr().getCurMP() - mp, 120);
  EXPECT_EQ(sent().size(), 2u);
}

TEST_F(OnceEffects, ASwapTradesPlacesAndTheDoerSeeksItsNearestEnemy) {
  BHero& t = theirs(1);
  const BPos doerAt = doer().getPos(), targetAt = t.getPos();
  BSOnceEffect::effect(t, &doer(), HOE_oncee_15, {}, 0, 1);
  EXPECT_EQ(doer().getPos(), targetAt);
  EXPECT_EQ(t.getPos(), doerAt);
  EXPECT_EQ(sent().size(), 1u);
  // Split only tells the screen.
  BSOnceEffect::effect(t, &doer(), HOE_oncee_16, {}, 0, 1);
  EXPECT_EQ(sent().size(), 2u);
  EXPECT_EQ(sent()[1]["Params"], MsgData::object());
}

TEST_F(OnceEffects, AreaEffectsActOnEachUnitInRangeAndKeepQuietThemselves) {
  // Units being born are out of reach: wait until all have entered.
  frames(60);
  ASSERT_FALSE(theirs(1).isInBirthState() || theirs(2).isInBirthState() || mine(1).isInBirthState());
  sink.got.clear();
  OnceEffectParams p;
  p.p1 = 300;  // reaches the monster at (700, 50) from (900, 150), not the heroes
  p.p2 = 100;
  BSOnceEffect::effect(theirs(1), &theirs(1), HOE_oncee_17, p, 0, 3);
  // Effect 17 done by monster 1 hurts the heroes' side: none within 300.
  EXPECT_TRUE(sent().empty());
  BSOnceEffect::effect(doer(), &theirs(1), HOE_oncee_18, p, 0, 3);
  // Its own side within 300: itself and monster 2, each told as effect 2.
  const auto n = sent();
  ASSERT_EQ(n.size(), 2u);
  for (const MsgData& m : n) EXPECT_EQ(m["OEID"], HOE_oncee_2);

  sink.got.clear();
  p.p1 = 0;  // no limit
  BSOnceEffect::effect(doer(), &theirs(1), HOE_oncee_17, p, 0, 3);
  EXPECT_EQ(sent().size(), 2u);
  for (const MsgData& m : sent()) EXPECT_EQ(m["OEID"], HOE_oncee_4);
  EXPECT_EQ(mine(1).attr().getCurHP(), 900);
  EXPECT_EQ(mine(2).attr().getCurHP(), 900);

  orv::test::LogCapture log;
  sink.got.clear();
  BSOnceEffect::effect(doer(), nullptr, HOE_oncee_17, p, 0, 3);
  BSOnceEffect::effect(doer(), nullptr, HOE_oncee_18, p, 0, 3);
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(log.contains("angHurt doHero is nil"));
  EXPECT_TRUE(log.contains("angCure doHero is nil"));
}

}  // namespace
}  // namespace orv::app::battle
