// Area skills that need someone in their area: refused with BERR_target_nil
// while the area is empty, and the caster's close-in mode set by the rule.
#include <gtest/gtest.h>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct CloseIn : SkillBattle {
  // Hero 1 at (400, 50) with skill 1 of area rule `rule` (reach 200); the
  // one monster at `foe`.
  void build(int rule, BPos foe) {
    UnitBattleData caster = standing(1, 1, {400, 50}, 10000, {1, 0, 0, 0});
    caster.Attr2.AtkSpeed = 0;
    addMine(caster);
    UnitBattleData monster = standing(10001, 1, foe);
    monster.Attr2.AtkSpeed = 0;
    addTheirs(monster);
    skills.add(1, 0).add(1, 1, {{"ARangType", rule}, {"ARang", 200}, {"UseAng", 0}});
    ASSERT_TRUE(enter());
    ASSERT_TRUE(runUntil([this] { return !theirs(1).isInBirthState() && !mine(1).isInBirthState(); }));
  }
};

TEST_F(CloseIn, AnEmptyAreaRefusesTheSkillAndSetsTheRulesMode) {
  struct Case {
    int rule;
    CloseType mode;
  };
  const Case cases[] = {{6, CloseType::Y}, {14, CloseType::Y}, {20, CloseType::Y}, {7, CloseType::XY}, {4, CloseType::Unset}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    struct Fresh : CloseIn {
      void TestBody() override {}
    } t;
    t.build(c.rule, {500, 280});
    BSkill& s = *t.mine(1).skill(1);
    const SkillCheck check = s.ckCanUse(false, false);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.code, BERR_target_nil);
    EXPECT_EQ(t.mine(1).closeType(), c.mode);
    // A cast the player orders skips the test.
    EXPECT_NE(s.ckCanUse(true, false).code, BERR_target_nil);
  }
}

TEST_F(CloseIn, AnAreaWithSomeoneInItPasses) {
  build(6, {500, 60});
  const SkillCheck check = mine(1).skill(1)->ckCanUse(false, false);
  EXPECT_TRUE(check.ok) << check.code;
  EXPECT_EQ(mine(1).closeType(), CloseType::Unset);
}

TEST_F(CloseIn, ARuleWithoutAModeNeverRefusesForAnEmptyArea) {
  build(1, {500, 280});
  const SkillCheck check = mine(1).skill(1)->ckCanUse(false, false);
  EXPECT_TRUE(check.ok) << check.code;
}

}  // namespace
}  // namespace orv::app::battle
