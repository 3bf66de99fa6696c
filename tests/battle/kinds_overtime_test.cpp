// The effects over time: damage and heal ticks on battle time, the delayed
// heal and energy, the auras, healing sprites, the sprite spring, and the
// poison lent to the normal attack.
#include "KindBattle.h"

namespace orv::app::battle {
namespace {

struct OverTime : test::KindBattle {
  void SetUp() override {
    addMine(idle(1, 1, {300, 150}));
    addTheirs(idle(10001, 1, {900, 150}));
    skills.add(1, 0);  // a normal attack, never used: the units do not attack
    ASSERT_TRUE(enter());
    runTo(10);
  }
};

TEST_F(OverTime, TicksRunAtApplicationThenEachPeriodAndTheLastExactlyAtTheEnd) {
  struct Case {
    int id;
    double sign;  // damage lowers HP, a heal raises it
  };
  for (const Case& c : {Case{8, -1}, Case{14, -1}, Case{19, -1}, Case{58, -1}, Case{18, +1}}) {
    SCOPED_TRACE(c.id);
    BHero& u = mine(1);
    u.attr().addHP(u.attr().getMaxHP());
    if (c.sign > 0) u.attr().decHP(500);
    heard.clear();
    const double start = time();
    const double hpBefore = u.attr().getCurHP();
    BBuff* b = give(u, c.id, 2, 1, with(40));
    ASSERT_TRUE(b);
    runTo(start + 3);
    EXPECT_EQ(tickTimesOf(c.id), (std::vector<double>{start, start + 1, start + 2}));
    EXPECT_FALSE(u.buff().haveStatus(c.id));
    EXPECT_DOUBLE_EQ(u.attr().getCurHP(), hpBefore + c.sign * 3 * 40);
    for (const NBuffHPEffect& n : ticksOf(c.id)) EXPECT_DOUBLE_EQ(n.Value, c.sign * 40);
  }
}

TEST_F(OverTime, ADamageTickOnAUnitVoidingItsTypeDealsNothingAndIsStillTold) {
  give(mine(1), 46, 30, MaxCD);  // physical damage voided
  heard.clear();
  const double hp = mine(1).attr().getCurHP();
  give(mine(1), 8, 2, 1, with(40), &theirs(1), 1);
  ASSERT_EQ(ticksOf(8).size(), 1u);
  EXPECT_EQ(ticksOf(8)[0].Value, 0);
  EXPECT_EQ(mine(1).attr().getCurHP(), hp);
}

TEST_F(OverTime, TheDelayedHealStartsOnePeriodLateAndTheEnergyFourSecondsAfterItsStart) {
  BHero& u = mine(1);
  u.attr().decHP(300);
  const double start = time();
  give(u, 103, 10, 1, with(50));
  EXPECT_TRUE(heard.of<NHpMpRef>().empty());
  runTo(start + 1);
  ASSERT_EQ(heard.of<NHpMpRef>().size(), 1u);
  EXPECT_EQ(heard.of<NHpMpRef>()[0].HPValue, 50);
  EXPECT_EQ(heard.of<NHpMpRef>()[0].CurHP, 700);  // the HP before the heal
  EXPECT_EQ(u.attr().getCurHP(), 750);

  const double mp = u.attr().getCurMP();
  const double energyStart = time();
  give(u, 104, 30, 2, with(100));
  runTo(energyStart + 3.75);
  EXPECT_EQ(u.attr().getCurMP(), mp);
  runTo(energyStart + 4);
  EXPECT_EQ(u.attr().getCurMP(), mp + 100);
  runTo(energyStart + 6);
  EXPECT_EQ(u.attr().getCurMP(), mp + 200);
}

TEST_F(OverTime, PoisonLendsTheNormalAttackARecordOf58AndTakesItBack) {
  BHero& u = mine(1);
  ASSERT_TRUE(u.normalSkill());
  BSkill* normal = u.normalSkill();
  BBuff* poison = give(u, 60, 5, MaxCD, with(1, 3, 25));
  ASSERT_EQ(normal->tmpBuffLst().size(), 1u);
  const TmpBuffRecord& r = normal->tmpBuffLst()[0];
  EXPECT_EQ(r.buffID, 58);
  EXPECT_EQ(r.cd, 1);
  EXPECT_EQ(r.keepTime, 3);
  EXPECT_EQ(r.p1, 25);
  // A second poison replaces the record under the same key.
  give(u, 60, 5, MaxCD, with(2, 4, 30));
  ASSERT_EQ(normal->tmpBuffLst().size(), 1u);
  EXPECT_EQ(normal->tmpBuffLst()[0].p1, 30);
  poison->removeSelf();
  EXPECT_TRUE(normal->tmpBuffLst().empty());
}

struct Crowd : test::KindBattle {
  // The bearer and five allies close by, and one ally far away.
  void SetUp() override {
    addMine(idle(1, 1, {300, 150}));
    for (int i = 2; i <= 6; ++i) addMine(idle(i, i, {300 + 20.0 * i, 150}));
    addMine(idle(7, 7, {1000, 150}));
    addTheirs(idle(10001, 1, {700, 150}));
    ASSERT_TRUE(enter());
    runTo(10);
  }
  void injureAll(double by) {
    for (int i = 1; i <= 7; ++i) mine(i).attr().decHP(by);
  }
};

TEST_F(Crowd, HealingSpritesEndOnTheRunThatLandsTheFifthAllyHeal) {
  injureAll(500);
  const double start = time();
  give(mine(1), 24, 30, 1, with(200, 100));
  EXPECT_EQ(mine(1).attr().getCurHP(), 600);  // the first run heals the bearer alone
  EXPECT_EQ(mine(2).attr().getCurHP(), 500);
  runTo(start + 1);
  for (int i = 2; i <= 6; ++i) EXPECT_EQ(mine(i).attr().getCurHP(), 600) << i;
  EXPECT_EQ(mine(7).attr().getCurHP(), 500);  // out of range
  EXPECT_EQ(mine(1).attr().getCurHP(), 650);  // the second run's half heal
  EXPECT_FALSE(mine(1).buff().haveStatus(24));
}

TEST_F(Crowd, HealingSpritesWithNobodyInjuredNeverEndEarly) {
  const double start = time();
  give(mine(1), 24, 5, 1, with(200, 100));
  runTo(start + 4.75);
  ASSERT_TRUE(mine(1).buff().haveStatus(24));
  EXPECT_EQ(static_cast<const Buff_24*>(mine(1).buff().getFirstObjByStatus(24))->curUseNum, 0);
}

TEST_F(Crowd, ReapplyingHealingSpritesRestartsThemAndHealsTheBearerByTwiceTheValueWithoutTheAttackShare) {
  BHero& u = mine(1);
  u.attr().decHP(500);
  BBuff* b = give(u, 24, 30, 1, with(200, 50, 0, 0, 1), &u, 1);
  EXPECT_EQ(u.attr().getCurHP(), 650);  // 50 plus once the caster's attack of 100
  frames(3);
  heard.clear();
  const double again = time();
  EXPECT_EQ(give(u, 24, 30, 1, with(200, 50, 0, 0, 1), &u, 1), nullptr);  // refreshed, not stacked
  EXPECT_EQ(b->startTime(), again);
  EXPECT_EQ(u.attr().getCurHP(), 750);
  ASSERT_EQ(heard.of<NChangeStatusParam>().size(), 1u);
  EXPECT_EQ(heard.of<NChangeStatusParam>()[0].Status, 24);
}

TEST_F(Crowd, TheSpringHealsOneAllyPerHeldSpriteAndScattersBesideHealingSprites) {
  injureAll(500);
  auto* spring = static_cast<Buff_51*>(give(mine(1), 51, 60, 8, with(200, 10)));
  ASSERT_TRUE(spring);
  // The first sprite is born at once and heals the first injured ally.
  EXPECT_EQ(spring->curSpriteNum, 0);
  EXPECT_EQ(mine(2).attr().getCurHP(), 510);
  EXPECT_EQ(mine(3).attr().getCurHP(), 500);
  EXPECT_EQ(spring->cd(), Buff_51::kRunPeriod);
  EXPECT_EQ(spring->genCD, 8);

  give(mine(1), 24, 60, MaxCD, with(0, 0));
  frames(1);
  EXPECT_EQ(spring->curSpriteNum, 0);
  const double hp3 = mine(3).attr().getCurHP();
  runTo(time() + 9);
  EXPECT_EQ(mine(3).attr().getCurHP(), hp3);
}

TEST_F(Crowd, AurasHitEnemiesInRangeAndHealTheSideInRangeTheBearerIncluded) {
  heard.clear();
  give(mine(1), 10, 5, MaxCD, with(500, 30), &mine(1), 1);
  give(mine(1), 22, 5, MaxCD, with(300, 30), &mine(1), 1);
  std::vector<int> once;
  for (const NSkillOnceEffect& n : heard.of<NSkillOnceEffect>()) once.push_back(n.OEID * 1000 + n.BuffID);
  // The enemy at 400 is within 500 but not within 300.
  EXPECT_EQ(once, (std::vector<int>{7010}));

  injureAll(100);
  heard.clear();
  give(mine(1), 107, 5, MaxCD, with(150, 40));
  std::vector<int> healed;
  for (const NBuffHPEffect& n : ticksOf(107)) healed.push_back(n.ID);
  EXPECT_EQ(healed, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace orv::app::battle

namespace orv::app::battle {
namespace {

// Effects over time applied by a skill's records: the value codes reach the
// kind, and the lent poison rides the normal attack.
struct FromSkills : test::KindBattle {
  void build(const MsgData& cells) {
    addMine(idle(1, 1, {400, 150}));
    addTheirs(idle(10001, 1, {470, 150}, 100000));
    skills.add(1, 0, test::indexedDamage(cells), {{"V_Value", 200}, {"S_Second", 4}});
    ASSERT_TRUE(enter());
    runTo(10);
  }
  BSkill& normal() { return *mine(1).normalSkill(); }
};

TEST_F(FromSkills, ACodedDamageOverTimeDealsItsValuePlusItsShareOfTheCastersAttackEachSecond) {
  build({{"BuffParam1", {{"buffID", 8}, {"keepTime", 2}, {"cd", 1}, {"p1", "ZDY"}, {"p1p", "return V, 0.15"}}}});
  BHero& target = theirs(1);
  const double start = time();
  heard.clear();
  ASSERT_EQ(BSkillFuncM::addBuff(normal(), &target, 1).count, 1u);
  const BBuff* dot = target.buff().getFirstObjByStatus(8);
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->params().p1, 200);
  EXPECT_EQ(dot->params().p1k, 0.15);
  runTo(start + 2);
  EXPECT_EQ(tickTimesOf(8), (std::vector<double>{start, start + 1, start + 2}));
  // Each tick is the damage formula's for the caster, V and k (no crit
  // rating: no roll changes it).
  const double expected = BAttrFunc::getHurtByValue(&mine(1), 200, 0.15, target, normal().getPMType()).first;
  EXPECT_GT(expected, 200);
  for (const NBuffHPEffect& n : ticksOf(8)) {
    EXPECT_EQ(n.Value, -expected);
    EXPECT_EQ(n.DID, mine(1).getFIdx());
  }
}

TEST_F(FromSkills, ThePoisonedNormalAttackAppliesTheLentRecordToEveryTarget) {
  build(MsgData::object());
  give(mine(1), 60, 30, MaxCD, with(1, 3, 25));
  BHero& target = theirs(1);
  ASSERT_EQ(BSkillFuncM::addBuff(normal(), &target, 1).count, 1u);
  const BBuff* poison = target.buff().getFirstObjByStatus(58);
  ASSERT_TRUE(poison);
  EXPECT_EQ(poison->cd(), 1);
  EXPECT_EQ(poison->keepTime(), 3);
  EXPECT_EQ(poison->params().p1, 25);
  EXPECT_EQ(poison->doHero(), mine(1).handle());
}

}  // namespace
}  // namespace orv::app::battle
