// The phases of a cast: their lengths, the notifications each sends, the
// usability checks (chance passives, charm), interruptions, a recast from
// the recovery, and the energy a cast's effect gives.
#include <gtest/gtest.h>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct Phases : SkillBattle {
  // Hero 1 at (400, 150) with the given normal attack, and a monster that
  // neither walks nor attacks 80 px to its right.
  void duel(const MsgData& normal) {
    addMine(standing(1, 1, {400, 150}));
    UnitBattleData foe = standing(10001, 1, {480, 150}, 1e7);
    foe.Attr2.AtkSpeed = 0;
    addTheirs(foe);
    skills.add(1, 0, normal);
  }
};

TEST_F(Phases, PreTime1SendsOnlyTheRecoveryNotification) {
  duel({{"PreTime", 1}, {"LastTime", 12}});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !heard.of<NBeHurt>().empty(); }, 24));
  EXPECT_TRUE(heard.of<NPreAttack>().empty());
  EXPECT_TRUE(heard.of<NMidAttack>().empty());
  const auto ends = heard.of<NLastAttack>();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(ends[0].IntFlag);
  EXPECT_EQ(mine(1).normalSkill()->getPreTime(), 0);
}

TEST_F(Phases, WithoutWindUpEffectOrRecoveryTheHitLandsInsideTheCastAndTheAttackEndsInTheNextFrame) {
  duel(MsgData::object());
  ASSERT_TRUE(enter());
  BHero& h = mine(1);
  BSkill* normal = h.normalSkill();
  ASSERT_TRUE(runUntil([&] { return !heard.of<NBeHurt>().empty(); }, 24));
  // The frame of the cast holds its hit, and the skill is in its recovery.
  ASSERT_EQ(heard.of<NBeHurt>().size(), 1u);
  EXPECT_EQ(normal->status, AStatus_Last);
  EXPECT_EQ(normal->statusTime, heard.timesOf<NBeHurt>()[0]);
  EXPECT_EQ(h.attackTime(), normal->statusTime);
  EXPECT_TRUE(heard.of<NPreAttack>().empty());
  EXPECT_TRUE(heard.of<NLastAttack>().empty());  // PreTime 0: no phase notification
  frames(1);
  EXPECT_EQ(normal->status, AStatus_Invalid);
}

TEST_F(Phases, AMonsterSideSkillWindsUpLongerThanThePlayersAndTheNormalAttackFollowsAttackSpeed) {
  addMine(standing(1, 1, {400, 150}, 10000, {1, 0, 0, 0}));
  addTheirs(standing(10001, 1, {480, 150}, 10000, {1, 0, 0, 0}));
  for (int model : {1, 10001}) skills.add(model, 0, {{"PreTime", 28}}).add(model, 1, {{"PreTime", 28}});
  ASSERT_TRUE(enter());
  const double sixSevenths = 24 * SesPerFrame;
  EXPECT_DOUBLE_EQ(mine(1).skill(1)->getPreTime(), sixSevenths);
  EXPECT_DOUBLE_EQ(theirs(1).skill(1)->getPreTime(), sixSevenths / 0.7);
  EXPECT_DOUBLE_EQ(theirs(1).normalSkill()->getPreTime(), sixSevenths);
  // Attack speed 150 is a rate of 1.5 for the normal attack alone.
  mine(1).attr().addAttr(Attr_AtkSpeed, 50);
  EXPECT_DOUBLE_EQ(mine(1).normalSkill()->getPreTime(), sixSevenths / 1.5);
  EXPECT_DOUBLE_EQ(mine(1).skill(1)->getPreTime(), sixSevenths);
}

TEST_F(Phases, AChancePassivePassesOnRollsOf0ToItsRate) {
  addMine(standing(1, 1, {400, 150}, 10000, {1, 1, 1, 1}));
  addTheirs(standing(10001, 1, {480, 150}));
  const int rates[] = {100, 50, 0, -5};
  for (int i = 0; i < 4; ++i)
    skills.add(1, i + 1, {{"Rate", rates[i]}}, {{"IsPassive", 1}});
  ASSERT_TRUE(enter());
  mine(1).changeTarget(theirs(1).handle());
  for (int i = 0; i < 4; ++i) {
    BSkill* passive = mine(1).skill(i + 1);
    ctx().combat.seed(77);
    Random mirror(77);
    int passes = 0;
    for (int n = 0; n < 100; ++n) {
      const SkillCheck c = passive->ckCanUse(false, false);
      // Every check draws, whatever the rate; 0 and below pass no roll.
      const int roll = static_cast<int>(mirror.below(100));
      const bool expected = rates[i] > 0 && roll <= rates[i];
      EXPECT_EQ(c.ok, expected) << "rate " << rates[i] << " check " << n;
      if (!c.ok) {
        EXPECT_EQ(c.code, BERR_not_hit_rate);
      }
      passes += c.ok ? 1 : 0;
    }
    // The combat roll stands where the mirror does: one draw per check.
    EXPECT_EQ(ctx().combat.below(1u << 30), mirror.below(1u << 30)) << "rate " << rates[i];
    if (rates[i] == 100) {
      EXPECT_EQ(passes, 100);
    } else if (rates[i] <= 0) {
      EXPECT_EQ(passes, 0);
    }
  }
  // A rate passive of 100 or more is told at creation and works all the same.
}

TEST_F(Phases, ACharmedUnitsSkillsAreRefusedAndItsNormalAttackAimsAtItsNearestAlly) {
  addMine(standing(1, 1, {400, 150}, 10000, {1, 0, 0, 0}));
  addMine(standing(2, 2, {300, 150}));
  addMine(standing(3, 3, {100, 150}));
  addTheirs(standing(10001, 1, {480, 150}));
  skills.add(1, 0, {{"ARang", 200}}).add(1, 1);
  ASSERT_TRUE(enter());
  frames(3);  // out of their birth state, so that their side offers them
  BHero& h = mine(1);
  ASSERT_TRUE(h.buff().addStatus(std::nullopt, HStatus_buff_4, 10));
  frames(2);  // its first attack over, in its cool-down
  ASSERT_EQ(h.normalSkill()->status, AStatus_Invalid);
  const SkillCheck skill = h.skill(1)->ckCanUse(false, false);
  EXPECT_FALSE(skill.ok);
  EXPECT_EQ(skill.code, BERR_becharm);
  const SkillCheck normal = h.normalSkill()->ckCanUse(false, false);
  ASSERT_TRUE(normal.ok) << normal.code;
  EXPECT_EQ(h.normalSkill()->target, mine(2).handle());
}

TEST_F(Phases, AnInterruptionNotificationCarriesDir0AndTheInterruptFlag) {
  duel({{"PreTime", 24}, {"LastTime", 12}});
  ASSERT_TRUE(enter());
  BHero& h = mine(1);
  ASSERT_TRUE(runUntil([&] { return h.curSkill() && h.curSkill()->status == AStatus_Pre; }, 24));
  const auto starts = heard.of<NPreAttack>();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].Dir, 1);
  h.beInterruptSkill(false, theirs(1).handle());
  const auto ends = heard.of<NLastAttack>();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].Dir, 0);
  EXPECT_EQ(ends[0].IntFlag, kIntFlagInterrupted);
  EXPECT_EQ(toMsgData(BNotice(ends[0]))["IntFlag"], true);
  EXPECT_EQ(h.curSkill(), nullptr);
  // Its wind-up timer is gone: no effect comes when it was due (the next
  // cast starts a frame later at the earliest).
  const double due = heard.timesOf<NPreAttack>().front() + h.normalSkill()->getPreTime();
  while (time() < due + 0.05) frames(1);
  EXPECT_EQ(h.attackNum(), 0);
  EXPECT_TRUE(heard.of<NMidAttack>().empty());
}

TEST_F(Phases, AManualCastDuringTheRecoveryStartsANewWindUp) {
  UnitBattleData me = standing(1, 1, {400, 150}, 10000, {1, 0, 0, 0});
  me.MPSkill = {1};
  addMine(me);
  UnitBattleData foe = standing(10001, 1, {440, 150}, 1e7);
  foe.Attr2.AtkSpeed = 0;
  addTheirs(foe);
  // Ten seconds of recovery.
  skills.add(1, 1, {{"PreTime", 8}, {"LastTime", 240}});
  setup.params.PvpType = EPVP_Arean;  // no freeze in PvP
  ASSERT_TRUE(enter());
  frames(2);
  BHero& h = mine(1);
  FsmParams ask;
  ask.ManualFlag = true;
  h.attr().addMP(MaxMP);
  h.dealEvent(EVENT_use_skill, &ask);
  BSkill* op = h.skill(1);
  ASSERT_TRUE(runUntil([&] { return op->status == AStatus_Last; }, 24));
  const double recoveryStart = op->statusTime;
  h.attr().addMP(MaxMP);
  heard.clear();
  h.dealEvent(EVENT_use_skill, &ask);
  EXPECT_EQ(op->status, AStatus_Pre);
  EXPECT_EQ(heard.of<NPreAttack>().size(), 1u);
  ASSERT_EQ(heard.of<NUseSkillAck>().size(), 1u);
  EXPECT_EQ(heard.of<NUseSkillAck>()[0].ErrCode, 0);
  // The old recovery's end does not cut the new cast short.
  ASSERT_TRUE(runUntil([&] { return op->status == AStatus_Last; }, 24));
  EXPECT_GT(op->statusTime, recoveryStart);
}

TEST_F(Phases, AHeroesNormalAttackGivesTheTablesEnergyAndAMonstersTheInstancesToBothBars) {
  addMine(standing(1, 1, {400, 150}));
  addTheirs(standing(10001, 1, {480, 150}));
  skills.add(1, 0).add(10001, 0);
  setup.entry.instance.MonsterNormalAGetMP = 70;
  ASSERT_TRUE(enter());
  BHero& hero = mine(1);
  BHero& monster = theirs(1);
  ASSERT_TRUE(runUntil([&] { return hero.attackNum() > 0 && monster.attackNum() > 0; }, 24));
  const props::MPGetRow& row = ctx().MPgetprop;
  std::vector<double> heroGains, monsterGains;
  for (const NChangeMP& m : heard.of<NChangeMP>())
    if (m.Type == MP_CType_Attack) (m.PID == 1001 ? heroGains : monsterGains).push_back(m.Value);
  ASSERT_FALSE(heroGains.empty());
  ASSERT_FALSE(monsterGains.empty());
  EXPECT_EQ(heroGains[0], row.NormalAGetMP);
  EXPECT_EQ(monsterGains[0], 70);
  // AI energy is not announced: both gauges are read.
  EXPECT_GE(monster.attr().getCurAIMP(), 70);
  EXPECT_LT(monster.attr().getCurAIMP(), 70 + 100);
}

TEST_F(Phases, TheUsabilityCheckAnswersTheFirstRefusalInItsOrder) {
  addMine(standing(1, 1, {400, 150}, 10000, {1, 1, 1, 1}));
  addTheirs(standing(10001, 1, {700, 150}));
  skills.add(1, 1, MsgData::object(), {{"IsPassive", 2}})                       // a self halo
      .add(1, 2, {{"CanUseAfterStartTime", 5}, {"ckFirstTargetType", 99}})      // too early, and no rule
      .add(1, 3, {{"Event", 3}, {"EventParam1", 50}, {"CD", 10}}, {{"IsPassive", 1}})  // an event passive
      .add(1, 4, {{"UseAng", 250}});                                          // 300 px off
  ASSERT_TRUE(enter());
  BHero& h = mine(1);
  h.changeTarget(theirs(1).handle());
  auto code = [&h](int idx, bool manual) { return h.skill(idx)->ckCanUse(manual, false).code; };
  EXPECT_EQ(code(1, false), BERR_halo_skill);
  EXPECT_EQ(code(2, false), BERR_start_time_not_reach);
  // A manual cast skips the start time; a first-target number without a rule finds nobody.
  EXPECT_EQ(code(2, true), BERR_target_nil);
  EXPECT_EQ(code(3, false), BERR_no_event);
  EXPECT_EQ(code(4, false), BERR_dis_not_reach);
  place(theirs(1), {650, 150});
  EXPECT_EQ(code(4, false), 0);
  // A passive's cool-down counts from its last wind-up: refused 1 s after
  // it, free again at exactly CD.
  frames(24);
  BSkill* passive = h.skill(3);
  passive->eventOK = true;
  passive->lastTime = time() - 1;
  EXPECT_EQ(code(3, false), BERR_in_cd);
  passive->lastTime = time() - 10;
  EXPECT_EQ(code(3, false), 0);
}

}  // namespace
}  // namespace orv::app::battle
