// The revive skill: a passive on its unit's own death whose own one-shot
// record revives makes the unit wait with 1 HP, cast it and come back once.
#include <gtest/gtest.h>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct ReviveSkill : SkillBattle {
  void build(const MsgData& own) {
    UnitBattleData hero = standing(1, 1, {300, 150}, 2000, {1, 0, 0, 0});
    hero.Attr2.AtkSpeed = 0;
    addMine(hero);
    UnitBattleData foe = standing(10001, 1, {900, 150});
    foe.Attr2.AtkSpeed = 0;
    addTheirs(foe);
    skills.add(1, 1, {{"Event", SkillEvent_Die}, {"Rate", 100}, {"PreTime", 0}, {"LastTime", 0}, {"MyOEParam", own}},
               {{"IsPassive", 1}});
    ASSERT_TRUE(enter());
    frames(2);
  }
};
struct Fresh final : ReviveSkill {
  void TestBody() override {}
};

TEST_F(ReviveSkill, OnlyAReviveRecordMakesTheUnitComeBackAndOnlyOnce) {
  struct Case {
    int oneShot;
    bool revives;
  };
  for (const Case c : {Case{HOE_oncee_12, true}, Case{HOE_oncee_2, false}}) {
    SCOPED_TRACE(c.oneShot);
    Fresh t;
    t.build({{"buffID", c.oneShot}, {"p1", 50}, {"p2", 10}});
    BHero& u = t.mine(1);
    EXPECT_EQ(u.isAliving(), c.revives);
    EXPECT_EQ(u.aliveSkillObj() != kNoSkill, c.revives);
    u.attr().killMyself();
    if (!c.revives) {
      t.frames(40);
      EXPECT_TRUE(u.isDead());
      continue;
    }
    // It waits with 1 HP, then revives with half its limit.
    EXPECT_EQ(u.attr().getCurHP(), 1);
    ASSERT_TRUE(t.runUntil([&] { return u.getCurFsmStateName() == STATE_alive; }, 100));
    EXPECT_EQ(u.attr().getCurHP(), 1000 + 1);
    ASSERT_TRUE(t.runUntil([&] { return u.getCurFsmStateName() == STATE_trace; }, 100));
    EXPECT_FALSE(u.isAliving());
    u.attr().killMyself();
    t.frames(40);
    EXPECT_TRUE(u.isDead());
  }
}

}  // namespace
}  // namespace orv::app::battle
