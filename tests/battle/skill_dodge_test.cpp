// Dodging an area skill's wind-up: the dodge points of the rules, who stays
// put, and the kinds of battle in which nobody, or only the player's units,
// dodge.
#include <gtest/gtest.h>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct Dodges : SkillBattle {
  UnitBattleData still(int id, int fmtIdx, BPos pos, std::array<int, 4> levels = {}) {
    UnitBattleData u = standing(id, fmtIdx, pos, 10000, levels);
    u.Attr2.AtkSpeed = 0;
    return u;
  }
  // Monster 1 at x 400 with an area skill (rule 7, reach 300) facing the
  // ranged heroes at x 500 and 600 and a melee hero at 550.
  void build(int pvpType) {
    setup.params.PvpType = pvpType;
    addMine(still(1, 1, {500, 150}, {1, 0, 0, 0}));
    addMine(still(2, 2, {600, 150}));
    addMine(still(3, 3, {550, 150}));
    addTheirs(still(10001, 1, {400, 150}, {1, 0, 0, 0}));
    skills.add(1, 0, {{"FlyType", 1}}).add(2, 0, {{"FlyType", 1}}).add(3, 0);
    skills.add(10001, 0).add(10001, 1, {{"ARangType", 7}, {"ARang", 300}});
    // A hero's own area skill, for the campaign case.
    skills.add(1, 1, {{"ARangType", 4}, {"ARang", 1000}});
    ASSERT_TRUE(enter());
    // Units being born are out of every area.
    ASSERT_TRUE(runUntil([this] { return !theirs(1).isInBirthState() && !mine(1).isInBirthState(); }));
    // Units without a move speed are held for good (999 holds); these may
    // step aside, though they never walk of themselves.
    for (int i = 1; i <= 3; ++i) mine(i).buff().cMoveRef(-999);
    theirs(1).buff().cMoveRef(-999);
  }
  void castFrom(BHero& caster, int idx, BHero& target) {
    caster.changeTarget(target.handle());
    BSkill* s = caster.skill(idx);
    ASSERT_NE(s, nullptr);
    s->heroStartPos = caster.getPos();
    s->targetStartPos = target.getPos();
    s->startDir = caster.getPos().x < target.getPos().x ? 1 : -1;
    BSkillFuncM::doDodgeBehavior(*s);
  }
};

TEST_F(Dodges, HalfRangeAheadSendsEachRangedUnitPastItsNearerEdge) {
  build(EPVP_PVEIns);
  castFrom(theirs(1), 1, mine(1));
  // Centre 400 + 150, half-width 150, margin 150.
  EXPECT_TRUE(mine(1).hasSpeBehavior());
  EXPECT_EQ(mine(1).dodgePos, (BPos{250, 150}));
  EXPECT_TRUE(mine(2).hasSpeBehavior());
  EXPECT_EQ(mine(2).dodgePos, (BPos{850, 150}));
  // A melee unit stands its ground.
  EXPECT_FALSE(mine(3).hasSpeBehavior());
  // The end of the skill takes the behaviours back.
  theirs(1).skill(1)->clrDoDodgeHeroLst();
  EXPECT_FALSE(mine(1).hasSpeBehavior());
  EXPECT_FALSE(mine(2).hasSpeBehavior());
}

TEST_F(Dodges, AUnitSelectedHaltedOrTauntedStaysPut) {
  build(EPVP_PVEIns);
  mine(1).onBeSelect();
  mine(2).buff().cMoveRef(1);
  castFrom(theirs(1), 1, mine(1));
  EXPECT_FALSE(mine(1).hasSpeBehavior());
  EXPECT_FALSE(mine(2).hasSpeBehavior());
}

TEST_F(Dodges, NobodyDodgesInTheArenaAndMonstersNeverInTheCampaign) {
  build(EPVP_Arean);
  castFrom(theirs(1), 1, mine(1));
  EXPECT_FALSE(mine(1).hasSpeBehavior() || mine(2).hasSpeBehavior());
}

TEST_F(Dodges, MonstersDoNotDodgeThePlayersSkillsInTheCampaign) {
  build(EPVP_PVEIns);
  castFrom(mine(1), 1, theirs(1));
  EXPECT_FALSE(theirs(1).hasSpeBehavior());
}

TEST_F(Dodges, ADodgingUnitWalksToItsPointAndThenLetsGo) {
  build(EPVP_PVEIns);
  castFrom(theirs(1), 1, mine(2));
  ASSERT_TRUE(mine(2).hasSpeBehavior());
  // Standing on its point: the behaviour ends at the next frame.
  place(mine(2), mine(2).dodgePos);
  frames(1);
  EXPECT_FALSE(mine(2).hasSpeBehavior());
}

}  // namespace
}  // namespace orv::app::battle
