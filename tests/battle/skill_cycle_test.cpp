// The attack cycle of a unit: its cool-down, the energy skills and their
// refunds, staggers and the interrupt kinds its hits report, the answers to
// the player's cast requests and its share of the evidence.
#include <gtest/gtest.h>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

constexpr double kCycleFrame = 1.0 / 12.0;

struct Cycle : SkillBattle {
  // Hero 1 at (400, 150) and a monster 80 px to its right that neither
  // walks nor attacks.
  void duel(const MsgData& normal = MsgData::object()) {
    addMine(standing(1, 1, {400, 150}));
    UnitBattleData foe = standing(10001, 1, {480, 150}, 1e7);
    foe.Attr2.AtkSpeed = 0;
    addTheirs(foe);
    skills.add(1, 0, normal);
  }
};

TEST_F(Cycle, AttackSpeed100WithoutWindUpStartsAnAttackAtMostEvery1_3Seconds) {
  duel();
  ASSERT_TRUE(enter());
  frames(12 * 12);
  const std::vector<double> hits = hitTimesBy(1001);
  ASSERT_GE(hits.size(), 6u);
  for (std::size_t i = 1; i < hits.size(); ++i) {
    const double gap = hits[i] - hits[i - 1];
    // 0.3 s + 100 / 100, met at the first frame that reaches it.
    EXPECT_GE(gap, 1.3 - 1e-9) << i;
    EXPECT_LT(gap, 1.3 + kCycleFrame + 1e-9) << i;
  }
  // The cool-down runs from the wind-up start: no wind-up, so the hit itself.
  EXPECT_EQ(mine(1).attackTime(), hits.back());
}

TEST_F(Cycle, AnAttackSpeedOf0KeepsTheUnitInItsCoolDown) {
  duel();
  ASSERT_TRUE(enter());
  frames(12);
  ASSERT_EQ(hitTimesBy(1001).size(), 1u);
  mine(1).attr().decAttr(Attr_AtkSpeed, 100);
  frames(12 * 20);
  EXPECT_EQ(hitTimesBy(1001).size(), 1u);
  EXPECT_TRUE(mine(1).inAttackCD());
}

TEST_F(Cycle, AMoveDuringTheAIEnergySkillsWindUpRefundsItsGaugeAndItIsTriedFirstAgain) {
  UnitBattleData me = standing(1, 1, {400, 150}, 10000, {1, 0, 0, 0});
  me.Attr2.MvSpeed = 120;
  me.MPSkill = {0, 1};
  me.initMPValue = std::array<double, 2>{0, 1000};
  addMine(me);
  UnitBattleData foe = standing(10001, 1, {480, 150}, 1e7);
  foe.Attr2.AtkSpeed = 0;
  addTheirs(foe);
  skills.add(1, 1, {{"PreTime", 24}, {"LastTime", 10}});
  ASSERT_TRUE(enter());
  BHero& h = mine(1);
  ASSERT_TRUE(runUntil([&] { return h.curSkill() && h.curSkill()->status == AStatus_Pre; }, 24));
  EXPECT_EQ(h.attr().getCurAIMP(), 0);
  heard.clear();
  MsgData move = {{"PID", 1001}, {"ID", 1}, {"Pos", {{"x", 300}, {"y", 150}}}};
  battle.dealReq(MSGID_move_REQ, move);
  EXPECT_EQ(h.attr().getCurAIMP(), MaxMP);
  EXPECT_EQ(h.skill(1)->status, AStatus_Invalid);
  EXPECT_EQ(h.skill(1)->lastTime, 0);
  ASSERT_EQ(h.lastBemintSkill(), h.skill(1));
  const auto ends = heard.of<NLastAttack>();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].IntFlag, IntFlag_BeIntByMove);
  EXPECT_EQ(ends[0].Dir, 0);
  // At the point it seeks again, and with its gauge full the remembered
  // skill is chosen and paid for once more.
  ASSERT_TRUE(runUntil([&] { return h.curSkill() && h.curSkill()->status == AStatus_Pre; }, 60));
  EXPECT_EQ(h.curSkill(), h.skill(1));
  EXPECT_EQ(h.attr().getCurAIMP(), 0);
  EXPECT_EQ(h.lastBemintSkill(), nullptr);
}

TEST_F(Cycle, AMoveDuringTheManualEnergySkillsWindUpRefundsNothingAndLiftsTheFreeze) {
  UnitBattleData me = standing(1, 1, {400, 150}, 10000, {1, 0, 0, 0});
  me.Attr2.MvSpeed = 120;
  me.MPSkill = {1};
  me.initMPValue = std::array<double, 2>{1000, 0};
  addMine(me);
  UnitBattleData foe = standing(10001, 1, {480, 150}, 1e7);
  foe.Attr2.AtkSpeed = 0;
  addTheirs(foe);
  skills.add(1, 1, {{"PreTime", 24}, {"LastTime", 10}});
  ASSERT_TRUE(enter());
  frames(3);
  BHero& h = mine(1);
  FsmParams ask;
  ask.ManualFlag = true;
  h.dealEvent(EVENT_use_skill, &ask);
  ASSERT_TRUE(h.curSkill() && h.curSkill()->status == AStatus_Pre);
  EXPECT_EQ(h.attr().getCurMP(), 0);
  // The local player's energy skill holds the battle still during its wind-up.
  EXPECT_GT(ctx().psTimers.refNum(), 0);
  const double frozenAt = time();
  frames(3);
  EXPECT_EQ(time(), frozenAt);
  MsgData move = {{"PID", 1001}, {"ID", 1}, {"Pos", {{"x", 300}, {"y", 150}}}};
  battle.dealReq(MSGID_move_REQ, move);
  EXPECT_EQ(h.attr().getCurMP(), 0);
  EXPECT_EQ(ctx().psTimers.refNum(), 0);
  frames(1);
  EXPECT_GT(time(), frozenAt);
  // Retried by the unit's own choice only once its gauge is full again.
  EXPECT_EQ(h.lastBemintSkill(), h.skill(1));
  EXPECT_EQ(h.selectSkill(), kNoSkill);
}

struct Stagger : SkillBattle {
  // Hero 1 (a body row with BMustIntNum 3, HP 10000) and four monsters whose
  // normal attacks carry interrupt kinds 1, 4, 2 and 9.
  Stagger() {
    ctx().buffKinds.add(HStatus_buff_101, &test::makeStagger);
    UnitBattleData me = standing(1, 1, {400, 150});
    me.Attr2.AtkSpeed = 0;
    addMine(me);
    const int kinds[] = {1, 4, 2, 9};
    for (int i = 0; i < 4; ++i) {
      UnitBattleData foe = standing(10001 + i, i + 1, {700, 50.0 + 50 * i});
      foe.Attr2.AtkSpeed = 0;
      addTheirs(foe);
      skills.add(10001 + i, 0, {{"IntType", kinds[i]}});
    }
    EXPECT_TRUE(enter());
  }
  int hitReports(int foe, double damage) {
    heard.clear();
    BHero& h = mine(1);
    h.beHurt(theirs(foe).normalSkill(), damage, false, theirs(foe).handle(), PromptList{});
    h.attr().addHP(damage);
    const auto hurt = heard.of<NBeHurt>();
    return hurt.empty() ? -1 : hurt.back().IntT;
  }
};

TEST_F(Stagger, AHitOfExactlyAFifthOfMaxHPStaggersAndOneJustBelowDoesNot) {
  BHero& h = mine(1);
  ASSERT_EQ(h.attr().getMaxHP(), 10000);
  EXPECT_TRUE(h.canBeInt(kNoUnit, 2000, 0));
  EXPECT_FALSE(h.canBeInt(kNoUnit, 1999.99, 0));
  EXPECT_EQ(hitReports(1, 1999), 0);
  EXPECT_EQ(h.beIntNum(), 0);
  EXPECT_EQ(hitReports(1, 2000), 1);
  EXPECT_EQ(h.beIntNum(), 1);
  EXPECT_TRUE(h.buff().haveStatus(HStatus_buff_101));
}

TEST_F(Stagger, WithBMustIntNum3TheFifthWorthyHitBeforeAnEffectPhaseDoesNotStagger) {
  std::vector<int> reported;
  for (int i = 0; i < 6; ++i) reported.push_back(hitReports(1, 2000));
  EXPECT_EQ(reported, (std::vector<int>{1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(mine(1).beIntNum(), 4);
}

TEST_F(Stagger, InterruptKind4OrADamageOf0ReportsInterrupt0) {
  struct Case {
    int foe;
    double damage;
    int reported;
  };
  const Case cases[] = {{1, 3000, 1}, {2, 3000, 0}, {3, 3000, 2}, {4, 3000, 1}, {1, 0, 0}, {3, 0, 0}};
  for (const Case& c : cases) {
    mine(1).setBeIntNum(0);
    EXPECT_EQ(hitReports(c.foe, c.damage), c.reported) << "foe " << c.foe << " damage " << c.damage;
  }
}

TEST_F(Cycle, AFailedManualRequestAnswersOnlyOutsideAutomaticPlayAndAnAutomaticCastAnswers0) {
  UnitBattleData me = standing(1, 1, {400, 150}, 10000, {1, 0, 0, 0});
  me.MPSkill = {1};
  addMine(me);
  UnitBattleData foe = standing(10001, 1, {480, 150}, 1e7);
  foe.Attr2.AtkSpeed = 0;
  addTheirs(foe);
  skills.add(1, 1, {{"PreTime", 24}, {"LastTime", 10}});
  setup.side2.HeroIf[0].Pos = BPos{440, 150};  // within the reach of a unit without normal attack
  ASSERT_TRUE(enter());
  frames(2);
  BHero& h = mine(1);
  FsmParams ask;
  ask.ManualFlag = true;
  battle.player1()->setAuto(true);
  h.dealEvent(EVENT_use_skill, &ask);
  EXPECT_TRUE(heard.of<NUseSkillAck>().empty());
  battle.player1()->setAuto(false);
  h.dealEvent(EVENT_use_skill, &ask);
  auto acks = heard.of<NUseSkillAck>();
  ASSERT_EQ(acks.size(), 1u);
  EXPECT_EQ(acks[0].ErrCode, BERR_not_enough_mp);
  // In automatic play a full gauge casts by itself and answers with 0.
  heard.clear();
  battle.player1()->setAuto(true);
  h.attr().addMP(MaxMP);
  ASSERT_TRUE(runUntil([&] { return !heard.of<NUseSkillAck>().empty(); }, 30));
  acks = heard.of<NUseSkillAck>();
  EXPECT_EQ(acks[0].ErrCode, 0);
  EXPECT_EQ(h.curSkill(), h.skill(1));
}

TEST_F(Cycle, TheEvidenceOfOneAttackerHoldsItsFirstTenHits) {
  duel();
  ASSERT_TRUE(enter());
  frames(12 * 20);
  ASSERT_GT(hitTimesBy(1001).size(), 10u);
  ASSERT_EQ(battle.evidence().MyIf.size(), 1u);
  const auto& hits = battle.evidence().MyIf[0].ALst;
  ASSERT_EQ(hits.size(), 10u);
  const auto hurt = heard.of<NBeHurt>();
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].A, hurt[i].Value);
    EXPECT_EQ(hits[i].S, 0);
    EXPECT_EQ(hits[i].T, 10001);
  }
}

}  // namespace
}  // namespace orv::app::battle
