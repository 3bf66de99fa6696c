// The rules of the skill tables: miss checks, damage values, trigger
// conditions, area rules and the effect-phase rules.
#include <gtest/gtest.h>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct Rules : SkillBattle {
  UnitBattleData still(int id, int fmtIdx, BPos pos) {
    UnitBattleData u = standing(id, fmtIdx, pos, 1e6);
    u.Attr2.AtkSpeed = 0;
    return u;
  }
  // Hero 1 with an AI energy skill (index 1) ready at once.
  UnitBattleData aiCaster(BPos at, double hp = 10000) {
    UnitBattleData me = standing(1, 1, at, hp, {1, 0, 0, 0});
    me.MPSkill = {0, 1};
    me.initMPValue = std::array<double, 2>{0, 1000};
    return me;
  }
  std::vector<NBeHurt> hurtOf(int64_t pid, int id) const {
    std::vector<NBeHurt> out;
    for (const NBeHurt& h : heard.of<NBeHurt>())
      if (h.PID == pid && h.ID == id) out.push_back(h);
    return out;
  }
};

TEST_F(Rules, AMeleeNormalAttackMissesAUnitThatWalkedOutOfReachDuringItsWindUp) {
  addMine(standing(1, 1, {400, 150}));
  addTheirs(still(10001, 1, {480, 150}));
  skills.add(1, 0, {{"PreTime", 24}, {"UseAng", 50}});
  ASSERT_TRUE(enter());
  BHero& h = mine(1);
  ASSERT_TRUE(runUntil([&] { return h.curSkill() && h.curSkill()->status == AStatus_Pre; }, 24));
  place(theirs(1), {520, 150});  // 120 px: out of ARang 100 (UseAng plays no part)
  ASSERT_TRUE(runUntil([&] { return h.attackNum() > 0; }, 24));
  EXPECT_EQ(heard.of<NMiss>().size(), 1u);
  EXPECT_TRUE(heard.of<NBeHurt>().empty());
}

TEST_F(Rules, ASkillOnItsTargetWithUseAng0NeverMissesForDistance) {
  addMine(aiCaster({400, 150}));
  addTheirs(still(10001, 1, {480, 150}));
  skills.add(1, 1, {{"PreTime", 24}});
  ASSERT_TRUE(enter());
  BHero& h = mine(1);
  ASSERT_TRUE(runUntil([&] { return h.curSkill() && h.curSkill()->status == AStatus_Pre; }, 24));
  place(theirs(1), {1100, 250});
  ASSERT_TRUE(runUntil([&] { return h.attackNum() > 0; }, 24));
  EXPECT_TRUE(heard.of<NMiss>().empty());
  EXPECT_EQ(hurtOf(0, 1).size(), 1u);
}

TEST_F(Rules, AnAreaAroundAnAllyNeverMissesTheAllyAndMissesAnEnemyThatLeftItsReach) {
  addMine(aiCaster({420, 150}));
  addMine(standing(2, 2, {500, 150}, 1000));
  addTheirs(still(10001, 1, {560, 150}));
  addTheirs(still(10002, 2, {570, 170}));
  // Area 11 around the own unit with the lowest HP (first target 7), one
  // slow projectile at each listed unit; a ranged skill's reach is UseAng.
  skills.add(1, 1,
             test::indexedDamage({{"PreTime", 8}, {"ARangType", 11}, {"ckFirstTargetType", 7}, {"ARang", 100},
                                  {"UseAng", 100}, {"FlyType", 1}, {"FlySpeed", 100}}));
  ASSERT_TRUE(enter());
  BHero& h = mine(1);
  ASSERT_TRUE(runUntil([&] { return heard.of<NAddFlyItem>().size() == 3; }, 24));
  ASSERT_EQ(h.curSkill()->target, mine(2).handle());
  place(mine(2), {640, 150});    // 140 px from where it stood
  place(theirs(1), {650, 150});  // 150 px from the ally's start
  ASSERT_TRUE(runUntil([&] { return heard.of<NDelFlyItem>().size() == 3; }, 240));
  ASSERT_EQ(hurtOf(1001, 2).size(), 1u);
  EXPECT_EQ(hurtOf(1001, 2)[0].Value, 100);
  const auto misses = heard.of<NMiss>();
  ASSERT_EQ(misses.size(), 1u);
  EXPECT_EQ(misses[0].PID, 0);
  EXPECT_EQ(misses[0].ID, 1);
  // The enemy that stayed near the ally's start is hit as the third listed.
  ASSERT_EQ(hurtOf(0, 2).size(), 1u);
  EXPECT_EQ(hurtOf(0, 2)[0].Value, 300);
}

TEST_F(Rules, ARectangleHitThroughAProjectileIsJudgedFromWhereTheProjectileWasLaunched) {
  addMine(standing(10003, 1, {700, 150}));
  addTheirs(still(10001, 1, {600, 150}));
  skills.add(10003, 0, {{"FlyType", 1}, {"ARangType", 14}, {"ARang", 200}});
  ASSERT_TRUE(enter());
  BSkill* s = mine(1).normalSkill();
  // The skill's latest cast started at x 700 facing right: 600 lies behind it.
  s->heroStartPos = BPos{700, 150};
  s->startDir = 1;
  EXPECT_TRUE(BSkillFuncM::ckAttackMiss(*s, theirs(1)));
  // A projectile launched earlier from x 100 facing right still reaches it.
  FlyLaunch l;
  l.flyType = 1;
  l.speed = 600;
  l.shooter = mine(1).handle();
  l.targetPoint = BPos{1100, 150};
  l.launcher = s->handle();
  BFlyItem* item = ctx().scene.flyItems().addFlyItem(l);
  item->ctx.heroStartPos = BPos{100, 150};
  item->ctx.startDir = 1;
  s->curFlyItem = item->getID();
  EXPECT_FALSE(BSkillFuncM::ckAttackMiss(*s, theirs(1)));
  // Within 1 row up or down (strictly), as far as 1136 for a ranged skill.
  place(theirs(1), {600, 200});
  EXPECT_TRUE(BSkillFuncM::ckAttackMiss(*s, theirs(1)));
  place(theirs(1), {1230, 199});
  EXPECT_FALSE(BSkillFuncM::ckAttackMiss(*s, theirs(1)));
  s->curFlyItem = 0;
}

TEST_F(Rules, DamageValueRulesGiveTheirFlatValueAndMultiplier) {
  addMine(standing(1, 1, {400, 150}, 10000, {1, 1, 1, 1}));
  addTheirs(still(10001, 1, {480, 150}));
  const MsgData values = {{"V_Value", 30}, {"V2_Value", 40}, {"R_Rate", 25}};
  skills.add(1, 1, {{"getSkillHurtValueType", 3}}, values)
      .add(1, 2, {{"getSkillHurtValueType", 9}}, values)
      .add(1, 3, {{"getSkillHurtValueType", 5}, {"customSkillHurtValue", "if targetIdx == 1 then return 0, 1 end return 0, R / 100"}}, values)
      .add(1, 4, {{"getSkillHurtValueType", 5}, {"customSkillHurtValue", "if targetHP * 100 / targetMaxHP < R then return 2 * V, 6 end return V"}}, values);
  ASSERT_TRUE(enter());
  BHero& h = mine(1);
  BHero& foe = theirs(1);
  using P = std::pair<double, double>;
  EXPECT_EQ(BSkillFuncM::getSkillHurtValue(*h.skill(1), 500, foe, 1), (P{540, 1}));
  EXPECT_EQ(BSkillFuncM::getSkillHurtValue(*h.skill(2), 500, foe, 1), (P{30, 1}));  // no rule: (V, 1)
  EXPECT_EQ(BSkillFuncM::getSkillHurtValue(*h.skill(3), 500, foe, 1), (P{0, 1}));
  EXPECT_EQ(BSkillFuncM::getSkillHurtValue(*h.skill(3), 500, foe, 2), (P{0, 0.25}));
  // At exactly R percent of its HP the second pair; below it the first. A
  // hook that gives no multiplier counts it as 0.
  foe.attr().decHP(foe.attr().getMaxHP() * 0.75);
  EXPECT_EQ(BSkillFuncM::getSkillHurtValue(*h.skill(4), 500, foe, 1), (P{30, 0}));
  foe.attr().decHP(1);
  EXPECT_EQ(BSkillFuncM::getSkillHurtValue(*h.skill(4), 500, foe, 1), (P{60, 6}));
}

TEST_F(Rules, TriggerConditionsHoldAtTheirEdges) {
  addMine(standing(1, 1, {400, 150}, 10000, {1, 1, 1, 0}));
  addTheirs(still(10001, 1, {500, 150}));
  skills.add(1, 1, {{"Event", 3}, {"EventParam1", 50}}, {{"IsPassive", 1}})
      .add(1, 2, {{"Event", 2}, {"ARang", 100}}, {{"IsPassive", 1}})
      .add(1, 3, {{"Event", 2}, {"ARang", 0}}, {{"IsPassive", 1}});
  ASSERT_TRUE(enter());
  BHero& h = mine(1);
  SkillEventParams p;
  p.Perc = 50;
  EXPECT_TRUE(BSkillFuncM::ckEventCond(*h.skill(1), p));
  p.Perc = 50.000001;
  EXPECT_FALSE(BSkillFuncM::ckEventCond(*h.skill(1), p));
  SkillEventParams by;
  by.Attackor = theirs(1).handle();
  EXPECT_TRUE(BSkillFuncM::ckEventCond(*h.skill(2), by));  // exactly ARang
  place(theirs(1), {501, 150});
  EXPECT_FALSE(BSkillFuncM::ckEventCond(*h.skill(2), by));  // ARang + 1
  // ARang 0 knows no unlimited reach: only an attacker on the caster's point.
  EXPECT_FALSE(BSkillFuncM::ckEventCond(*h.skill(3), by));
  place(theirs(1), {400, 150});
  EXPECT_TRUE(BSkillFuncM::ckEventCond(*h.skill(3), by));
  EXPECT_FALSE(BSkillFuncM::ckEventCond(*h.skill(2), SkillEventParams{}));
}

TEST_F(Rules, ATargetChangeTriggerKeepsTheTargetFirstThenSwingsToTheFarthestEnemy) {
  addMine(standing(1, 1, {400, 150}, 10000, {1, 1, 1, 1}));
  addTheirs(still(10001, 1, {500, 150}));
  addTheirs(still(10002, 2, {900, 150}));
  addTheirs(still(10003, 3, {600, 150}));
  skills.add(1, 1, {{"Event", 1}}, {{"IsPassive", 1}})
      .add(1, 2, {{"Event", 4}}, {{"IsPassive", 1}})
      .add(1, 3, {{"Event", 5}}, {{"IsPassive", 1}})
      .add(1, 4, {{"Event", 6}}, {{"IsPassive", 1}});
  ASSERT_TRUE(enter());
  frames(2);
  BHero& h = mine(1);
  h.changeTarget(theirs(3).handle(), true);
  BSkill& change = *h.skill(1);
  change.haveDoChangeTarget = false;  // as before its first trigger
  ASSERT_TRUE(BSkillFuncM::ckEventCond(change, {}));
  EXPECT_EQ(h.getTarget(), theirs(3).handle());  // the first trigger keeps the current target
  EXPECT_TRUE(change.haveDoChangeTarget);
  ASSERT_TRUE(BSkillFuncM::ckEventCond(change, {}));
  EXPECT_EQ(h.getTarget(), theirs(2).handle());  // every later one takes the farthest
  // Own death and an ally's death always hold; a number without a rule never.
  EXPECT_TRUE(BSkillFuncM::ckEventCond(*h.skill(2), {}));
  EXPECT_TRUE(BSkillFuncM::ckEventCond(*h.skill(3), {}));
  EXPECT_FALSE(BSkillFuncM::ckEventCond(*h.skill(4), {}));
}

TEST_F(Rules, RepeatedHitsComeAtAThirdOfTheExtraEffectTimeThenEveryMidECD) {
  addMine(aiCaster({400, 150}));
  addTheirs(still(10001, 1, {480, 150}));
  skills.add(1, 1,
             {{"PreTime", 8}, {"MidTime", 10}, {"midAttackEffectType", 2}, {"endMidAttackType", 1}, {"midENum", 6},
              {"MExtEffectTime", 10}, {"midECD", 1}, {"LastTime", 12}});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !heard.of<NLastAttack>().empty(); }, 12 * 12));
  const double start = heard.timesOf<NMidAttack>().at(0);
  const std::vector<double> hits = heard.timesOf<NBeHurt>();
  ASSERT_EQ(hits.size(), 6u);
  const double first = 0.3 * 10 * SesPerFrame;
  EXPECT_GE(hits[0] - start, first - 1e-9);
  EXPECT_LT(hits[0] - start, first + 1.0 / 12);
  for (std::size_t i = 1; i < hits.size(); ++i) {
    EXPECT_GE(hits[i] - hits[i - 1], 1 - 1e-9) << i;
    EXPECT_LT(hits[i] - hits[i - 1], 1 + 1.0 / 12 + 1e-9) << i;
  }
  // The phase ends in the tick of the sixth volley, right after it.
  EXPECT_EQ(heard.timesOf<NLastAttack>()[0], hits.back());
}

struct PhaseCase {
  const char* name;
  MsgData cells;
  double holds;  // from the effect notification to the end rule's holding, within a frame
  std::size_t hits;
};

struct EffectPhases : Rules, ::testing::WithParamInterface<PhaseCase> {};

// An energy skill with a continuous effect phase, cast at once on a unit 80
// in front of the caster. Without a delay the recovery starts when the end
// rule holds; with one, the delay's frames later.
TEST_P(EffectPhases, EndWhenTheirEndRuleHoldsAndItsDelayHasPassed) {
  const PhaseCase& c = GetParam();
  addMine(aiCaster({400, 150}));
  addTheirs(still(10001, 1, {480, 150}));
  MsgData row = {{"PreTime", 8}, {"MidTime", 10}, {"LastTime", 12}};
  row.update(c.cells);
  skills.add(1, 1, row);
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !heard.of<NLastAttack>().empty(); }, 12 * 12));
  constexpr double frame = 1.0 / 12 + 1e-9;
  const double start = heard.timesOf<NMidAttack>().at(0);
  const double end = heard.timesOf<NLastAttack>().at(0);
  const std::vector<double> delays = heard.timesOf<NMidAttackDelay>();
  double held = end;
  if (c.cells.contains("MDelayTime")) {
    ASSERT_EQ(delays.size(), 1u);
    held = delays[0];
    const double delay = c.cells["MDelayTime"].get<double>() * SesPerFrame;
    EXPECT_GE(end - held, delay - 1e-9);
    EXPECT_LE(end - held, delay + frame);
  } else {
    EXPECT_TRUE(delays.empty());
  }
  EXPECT_GE(held - start, c.holds - 1e-9);
  EXPECT_LE(held - start, c.holds + frame);
  std::size_t hits = 0;
  for (double t : heard.timesOf<NBeHurt>()) hits += t >= start && t <= end;
  EXPECT_EQ(hits, c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    EachRule, EffectPhases,
    ::testing::Values(
        PhaseCase{"KeepTimeWithoutEffect", {{"endMidAttackType", 2}, {"midEKeepTime", 2}, {"midAttackEffectType", 4}},
                  2, 0},
        PhaseCase{"KeepTimeWithOneVolley",
                  {{"endMidAttackType", 2}, {"midEKeepTime", 2}, {"midAttackEffectType", 3}, {"MExtEffectTime", 10}},
                  2, 1},
        // A volley at the start, then on the first tick 0.7 s after the
        // last: three before the end holds at 2 s.
        PhaseCase{"KeepTimeWithVolleys",
                  {{"endMidAttackType", 2}, {"midEKeepTime", 2}, {"midAttackEffectType", 2}, {"midECD", 0.7}}, 2, 3},
        // The end holds at 2 s; the volleys go on through the half second
        // of delay (12 frames), with a fourth after 2.2 s.
        PhaseCase{"KeepTimeAndADelay",
                  {{"endMidAttackType", 2},
                   {"midEKeepTime", 2},
                   {"midAttackEffectType", 2},
                   {"midECD", 0.7},
                   {"MDelayTime", 12}},
                  2, 4},
        PhaseCase{"CountReachedAtOnce", {{"endMidAttackType", 1}, {"midENum", 0}, {"midAttackEffectType", 4}}, 0, 0},
        PhaseCase{"NoRuleEndsAtOnce", {{"endMidAttackType", 9}, {"midAttackEffectType", 2}}, 0, 0},
        PhaseCase{"WithinAHundredAtOnce", {{"endMidAttackType", 5}, {"midAttackEffectType", 4}}, 0, 0},
        // 80 away, farther than ARang 50: one charge step lands 40 short.
        PhaseCase{"ChargeIntoReach", {{"endMidAttackType", 4}, {"ARang", 50}, {"midAttackEffectType", 1}}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rules, AChargeThatBringsTheCasterIntoReachEnds40ShortOfTheTarget) {
  addMine(aiCaster({400, 150}));
  addTheirs(still(10001, 1, {480, 150}));
  skills.add(1, 1, {{"PreTime", 8}, {"MidTime", 10}, {"endMidAttackType", 4}, {"ARang", 50}, {"midAttackEffectType", 1}});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !heard.of<NLastAttack>().empty(); }, 12 * 12));
  EXPECT_EQ(mine(1).getPos().x, 440);
}

TEST_F(Rules, AChargeStepsAt1320Then1440Then1560AndStops40ShortOfItsTarget) {
  addMine(aiCaster({100, 150}));
  addTheirs(still(10001, 1, {1000, 150}));
  skills.add(1, 1,
             {{"PreTime", 8}, {"MidTime", 10}, {"midAttackEffectType", 1}, {"endMidAttackType", 5}, {"UseAng", 0}});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !heard.of<NLastAttack>().empty(); }, 12 * 12));
  std::vector<double> steps;
  for (const NChangePos& c : heard.of<NChangePos>())
    if (c.PID == 1001 && c.SkillF) steps.push_back(c.Pos.x - c.SPos.x);
  ASSERT_GE(steps.size(), 4u);
  const double frame = 1.0 / 12 + 0.01;  // a frame's step as the logic frame runs it
  EXPECT_NEAR(steps[0], 1320 * frame, 1e-3);
  EXPECT_NEAR(steps[1], 1440 * frame, 1e-3);
  EXPECT_NEAR(steps[2], 1560 * frame, 1e-3);
  EXPECT_EQ(mine(1).getPos().x, 1000 - 40);
  EXPECT_EQ(mine(1).moveDir(), 1);
}

TEST_F(Rules, ADashOfReach999FromX300EndsAtTheFieldsEdgeAndHitsEachEnemyInItsBandOnce) {
  addMine(aiCaster({300, 150}));
  addTheirs(still(10001, 1, {380, 150}));
  addTheirs(still(10002, 2, {700, 180}));
  addTheirs(still(10004, 3, {700, 260}));  // beyond one row up or down
  skills.add(1, 1,
             test::indexedDamage({{"PreTime", 8}, {"MidTime", 10}, {"midAttackEffectType", 7}, {"endMidAttackType", 6},
                                  {"ARang", 999}}));
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !heard.of<NLastAttack>().empty(); }, 12 * 12));
  EXPECT_EQ(mine(1).getPos().x, 1140);
  EXPECT_EQ(hurtOf(0, 1).size(), 1u);
  EXPECT_EQ(hurtOf(0, 2).size(), 1u);
  EXPECT_TRUE(hurtOf(0, 3).empty());
  // A dash hit belongs to no list: index 0, damage 0.
  EXPECT_EQ(hurtOf(0, 2)[0].Value, 0);
}

TEST_F(Rules, StrikePointsOfThreeAgainstTwoEnemiesAreTheTargetNearTheOtherAndOneAnywhere) {
  addMine(aiCaster({300, 150}));
  addTheirs(still(10001, 1, {400, 150}));
  addTheirs(still(10002, 2, {700, 100}));
  skills.add(1, 1, {{"PreTime", 24}, {"ARangType", 24}, {"ANum", 3}, {"ARang", 80}});
  ASSERT_TRUE(enter());
  BHero& h = mine(1);
  ASSERT_TRUE(runUntil([&] { return h.curSkill() && h.curSkill()->status == AStatus_Pre; }, 24));
  const PosList& points = h.curSkill()->strikePoints();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0], (BPos{400, 150}));
  EXPECT_GE(points[1].x, 700);  // 700 + 50 + (-50 .. 50)
  EXPECT_LE(points[1].x, 800);
  EXPECT_GE(points[1].y, 100);  // 100 + 30 + (-30 .. 30)
  EXPECT_LE(points[1].y, 160);
  EXPECT_GE(points[2].x, 1);
  EXPECT_LE(points[2].x, 1136);
  EXPECT_GE(points[2].y, 1);
  EXPECT_LE(points[2].y, 300);
  // The wind-up notification carries them as its Pos list.
  const auto start = heard.of<NPreAttack>();
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].PosLst, points);
  const MsgData json = toMsgData(BNotice(start[0]));
  ASSERT_TRUE(json["Pos"].is_array());
  EXPECT_EQ(json["Pos"].size(), 3u);
}

TEST_F(Rules, AreaRulesThatShareAQueryReachTheSameUnitsAndRandomAreasDrawOnTheGeneralSequence) {
  addMine(standing(1, 1, {300, 150}, 10000, {1, 1, 1, 1}));
  for (int i = 1; i <= 4; ++i) addTheirs(still(10000 + i, i, {300.0 + 60 * i, 100.0 + 20 * i}));
  skills.add(1, 1, {{"ARangType", 7}, {"ARang", 200}})
      .add(1, 2, {{"ARangType", 8}, {"ARang", 200}})
      .add(1, 3, {{"ARangType", 23}, {"ANum", 2}})
      .add(1, 4, {{"ARangType", 23}, {"ANum", 0}});
  ASSERT_TRUE(enter());
  frames(3);
  BHero& h = mine(1);
  h.changeTarget(theirs(1).handle());
  auto units = [](const BSkillFuncM::Area& a) { return std::vector<UnitHandle>(a.units.begin(), a.units.end()); };
  EXPECT_EQ(units(BSkillFuncM::getTarget(*h.skill(1))), units(BSkillFuncM::getTarget(*h.skill(2))));
  EXPECT_EQ(BSkillFuncM::getTarget(*h.skill(1)).units.size(), 3u);
  ctx().combat.seed(9);
  Random mirror(9);
  EXPECT_EQ(BSkillFuncM::getTarget(*h.skill(3)).units.size(), 2u);
  EXPECT_TRUE(BSkillFuncM::getTarget(*h.skill(4)).units.empty());
  // The random trim drew nothing from the combat rolls.
  EXPECT_EQ(ctx().combat.below(1000), mirror.below(1000));
}

}  // namespace
}  // namespace orv::app::battle
