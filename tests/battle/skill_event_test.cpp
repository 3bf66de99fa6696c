// Event passives: the queue of events a unit raises and how long an entry
// waits for its skill, and the triggers that fire at once.
#include <gtest/gtest.h>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct Events : SkillBattle {
  // Hero 1 with an HP-alarm passive (skill 1, at 50 % HP, not usable in the
  // first 100 s) and a be-attacked passive (skill 2, attackers within
  // 200 px); a monster that does not attack stands 80 px away.
  Events() {
    // Without a normal attack it casts nothing of its own accord.
    addMine(standing(1, 1, {400, 150}, 1000, {1, 1, 0, 0}));
    UnitBattleData foe = standing(10001, 1, {480, 150}, 1e7);
    foe.Attr2.AtkSpeed = 0;
    addTheirs(foe);
    skills.add(1, 1,
               {{"Event", 3}, {"EventParam1", 50}, {"ckFirstTargetType", 6}, {"NoHurtFlag", 1}, {"PreTime", 8},
                {"CanUseAfterStartTime", 100}},
               {{"IsPassive", 1}})
        .add(1, 2, {{"Event", 2}, {"ARang", 200}, {"ckFirstTargetType", 6}, {"NoHurtFlag", 1}, {"PreTime", 8}},
             {{"IsPassive", 1}})
        .add(10001, 0, {{"IntType", 4}});
    EXPECT_TRUE(enter());
    frames(3);
  }
  void hit(double damage) { mine(1).beHurt(theirs(1).normalSkill(), damage, false, theirs(1).handle(), PromptList{}); }
};

TEST_F(Events, AQueuedHPAlarmIsDroppedAfter5SecondsAndANewHitQueuesItAgain) {
  BHero& h = mine(1);
  BSkill* alarm = h.skill(1);
  hit(600);  // 40 % left; the skill may not start yet
  ASSERT_TRUE(h.hasQueuedSkillEvent(SkillEvent_HPArm));
  const double queued = time();
  while (time() - queued <= 5) {
    EXPECT_TRUE(h.hasQueuedSkillEvent(SkillEvent_HPArm)) << time() - queued;
    frames(1);
  }
  frames(1);
  EXPECT_FALSE(h.hasQueuedSkillEvent(SkillEvent_HPArm));
  EXPECT_TRUE(alarm->eventOK);
  EXPECT_EQ(alarm->status, AStatus_Invalid);
  // A further hit queues it afresh, for another 5 s.
  hit(10);
  ASSERT_TRUE(h.hasQueuedSkillEvent(SkillEvent_HPArm));
  const double again = time();
  while (time() - again < 4.9) frames(1);
  EXPECT_TRUE(h.hasQueuedSkillEvent(SkillEvent_HPArm));
  while (time() - again <= 5.1) frames(1);
  EXPECT_FALSE(h.hasQueuedSkillEvent(SkillEvent_HPArm));
}

TEST_F(Events, AnAlarmAbove50PercentStaysUnmetAndAnEventWithoutSkillNeverStays) {
  BHero& h = mine(1);
  hit(400);  // 60 % left: the condition fails, the entry waits
  frames(1);
  EXPECT_EQ(h.skill(1)->status, AStatus_Invalid);
  EXPECT_FALSE(h.skill(1)->eventOK);
  EXPECT_TRUE(h.hasQueuedSkillEvent(SkillEvent_HPArm));
  // Nobody listens for an ally's death: the entry goes at the next frame.
  h.addSkillEvent(SkillEvent_FriendDie);
  frames(1);
  EXPECT_FALSE(h.hasQueuedSkillEvent(SkillEvent_FriendDie));
}

TEST_F(Events, ASilencedUnitFiresNoBeAttackedSkill) {
  BHero& h = mine(1);
  h.buff().cSkillARef(1);
  hit(10);
  EXPECT_EQ(h.skill(2)->status, AStatus_Invalid);
  EXPECT_FALSE(h.skill(2)->eventOK);
  h.buff().cSkillARef(-1);
  hit(10);
  EXPECT_EQ(h.skill(2)->status, AStatus_Pre);
  EXPECT_EQ(h.curSkill(), h.skill(2));
}

TEST_F(Events, WhileAnotherSkillWindsUpAnEventSkillWaitsWithItsMarkSet) {
  BHero& h = mine(1);
  hit(10);  // the be-attacked skill starts
  ASSERT_EQ(h.curSkill(), h.skill(2));
  hit(600);  // the alarm's condition holds, but a skill is winding up
  frames(1);
  EXPECT_TRUE(h.skill(1)->eventOK);
  EXPECT_EQ(h.skill(1)->status, AStatus_Invalid);
  EXPECT_TRUE(h.hasQueuedSkillEvent(SkillEvent_HPArm));
}

}  // namespace
}  // namespace orv::app::battle
