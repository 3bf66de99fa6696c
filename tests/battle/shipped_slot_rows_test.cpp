// Skill slots on the shipped rows. The enemy halo of monster model 10042:
// from colour 20 (its second slot levelled) every unit of the other side
// carries both armour losses of the row's V2 (10 + 5 x the skill level) from
// the start; at colour 10 the slot has no level and the armours stay. Hero
// 11 transformed into its form 1007 takes the form's rows at its own slot
// levels and has no skill 4 (its skill 1, the transformation, is kept only
// when it is what cast the form; here the status comes from nowhere).
#include <gtest/gtest.h>

#include <array>

#include "KindBattle.h"
#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct EnemyHalo : SkillBattle {
  EnemyHalo() { useShippedStatusKinds(); }
  static constexpr double kPArmour = 500, kMArmour = 400;
  // Model 10042 at skill level 12 in the slots its colour opens, facing two heroes.
  void field(std::array<int, 4> levels) {
    UnitBattleData seer = standing(10042, 1, {900, 150}, 1e9, levels);
    seer.Attr2.AtkSpeed = 0;
    addTheirs(seer);
    for (int i = 0; i < 2; ++i) {
      UnitBattleData h = standing(1 + i, 1 + i, {300, 100.0 + 100 * i}, 1e9);
      h.Attr2.AtkSpeed = 0;
      h.Attr2.PArmor = kPArmour;
      h.Attr2.MArmor = kMArmour;
      addMine(h);
    }
    ASSERT_TRUE(enter());
    frames(12);
  }
};

TEST_F(EnemyHalo, AtColourTwentyEveryOpponentLosesBothArmoursByTheRowsV2) {
  ASSERT_NO_FATAL_FAILURE(field({12, 12, 0, 0}));
  const double loss = 10 + 5 * 12;
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NEAR(mine(i).attr().getAttr(Attr_PArmor), kPArmour - loss, 1e-9) << i;
    EXPECT_NEAR(mine(i).attr().getAttr(Attr_MArmor), kMArmour - loss, 1e-9) << i;
  }
}

TEST_F(EnemyHalo, AtColourTenTheSlotHasNoLevelAndTheArmoursStay) {
  ASSERT_NO_FATAL_FAILURE(field({12, 0, 0, 0}));
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NEAR(mine(i).attr().getAttr(Attr_PArmor), kPArmour, 1e-9) << i;
    EXPECT_NEAR(mine(i).attr().getAttr(Attr_MArmor), kMArmour, 1e-9) << i;
  }
}

struct HeroForm : test::KindBattle {};

TEST_F(HeroForm, HeroElevenInItsFormFightsWithTheFormsRowsAtItsOwnSlotLevels) {
  addMine(standing(11, 1, {300, 150}, 1e6, {3, 4, 5, 2}));
  addTheirs(idle(10001, 1, {900, 150}, 1e6));
  ASSERT_TRUE(enter());
  BHero& u = mine(1);
  ASSERT_TRUE(give(u, 108, 30, MaxCD, with(1007, 0)));
  ASSERT_EQ(u.toID(), 1007);
  struct Slot {
    int index, unit;
    double lvl;
  };
  for (const Slot& s : {Slot{0, 1007, 1}, Slot{2, 1007, 4}, Slot{3, 1007, 5}}) {
    SCOPED_TRACE(s.index);
    const BSkill* skill = u.skill(s.index);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->prop().HeroID, s.unit);
    EXPECT_EQ(skill->prop().SkillIdx, s.index);
    EXPECT_EQ(skill->lvl(), s.lvl);
  }
  EXPECT_EQ(u.skill(4), nullptr);
}

}  // namespace
}  // namespace orv::app::battle
