// The mechanics table's format as the engine reads it, one case per rule:
// hooks bind their arguments by name (the status hooks take S before L, the
// hurt hook L before S, and neither can take the other's), a normal attack's
// hooks see skill level 1, a missing multiplier counts as 0, the two
// effect-point shapes, and the jump beside the target of the shipped row 1.3.
// Rules the landed tests cover stay there: the record fields and codes
// (records_test, skill_buff_records_test), the per-hit order of records,
// damage and lifesteal (skill_hit_test, skill_once_effect_test), the random
// strike points of area 24 (skill_rules_test), the sub-second floor of
// negative statuses (buff_base_test) and the cull of summons, oldest first
// (summon_test).
#include <gtest/gtest.h>

#include "SkillBattle.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct Format : SkillBattle {
  void TestBody() override {}
  // The first hit the unit at `fmtIdx` of side 1 dealt with `sid`.
  std::optional<NBeHurt> firstHit(int sid) const {
    for (const NBeHurt& h : heard.of<NBeHurt>())
      if (h.APID == 1001 && h.AID == 1 && h.SID == sid) return h;
    return std::nullopt;
  }
  bool struck(int sid) const { return firstHit(sid).has_value(); }
  void castManual() {
    FsmParams ask;
    ask.ManualFlag = true;
    mine(1).dealEvent(EVENT_use_skill, &ask);
  }
};

// One case of a table, in a battle of its own.
struct Case1 : Format {};

// Level values that tell S from L: S 3, L 7 (and V 40, V2 500, R 60).
const MsgData kValues = {{"V_Value", 40}, {"V2_Value", 500}, {"R_Rate", 60}, {"L_Level", 7}, {"S_Second", 3}};

TEST_F(Format, HooksBindTheirArgumentsByNameInBothOrders) {
  struct Case {
    const char* what;
    MsgData cells;
    double damage;  // the hit's damage: the flat part alone (multiplier 0)
  };
  const Case cases[] = {
      // (A, targetHP, targetMaxHP, targetIdx, V, V2, R, L, S, level): L before S.
      {"hurt hook", {{"getSkillHurtValueType", 5}, {"customSkillHurtValue", "return S * 1000 + L, 0"}}, 3007},
      {"hurt hook reads V2 and R", {{"getSkillHurtValueType", 5}, {"customSkillHurtValue", "return V2 + R, 0"}}, 560},
      // A missing multiplier counts as 0: the flat part alone.
      {"one result", {{"getSkillHurtValueType", 5}, {"customSkillHurtValue", "return 250"}}, 250},
      // Target HP as a percentage of its max HP (10000 of 10000).
      {"target HP percent", {{"getSkillHurtValueType", 5}, {"customSkillHurtValue", "return targetHP * 100 / targetMaxHP, 0"}}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Case1 b;
    UnitBattleData me = Format::standing(1, 1, {400, 150}, 10000, {5, 0, 0, 0});
    me.MPSkill = {1};
    me.initMPValue = std::array<double, 2>{1000, 0};
    b.addMine(me);
    UnitBattleData foe = Format::standing(10001, 1, {460, 150}, 10000);
    foe.Attr2.AtkSpeed = 0;
    b.addTheirs(foe);
    b.skills.add(1, 0, {{"Rate", 0}}, {{"IsPassive", 1}});  // no normal attack to muddle the hits
    b.skills.add(1, 1, c.cells, kValues);
    b.skills.add(10001, 0, {{"Rate", 0}}, {{"IsPassive", 1}});
    ASSERT_TRUE(b.enter());
    b.frames(2);
    b.castManual();
    ASSERT_TRUE(b.runUntil([&] { return b.struck(1); }, 200));
    EXPECT_DOUBLE_EQ(b.firstHit(1)->Value, c.damage);
  }
}

TEST_F(Format, AStatusHookTakesSBeforeLAndANormalAttackRunsAtSkillLevel1) {
  UnitBattleData me = standing(1, 1, {400, 150}, 10000, {5, 0, 0, 0});
  me.Lvl = 60;
  addMine(me);
  UnitBattleData foe = standing(10001, 1, {460, 150}, 1e6);
  foe.Attr2.AtkSpeed = 0;
  addTheirs(foe);
  // The normal attack: damage from the skill level, and a burn (status 8)
  // whose "ZDY" damage is S x 1000 + L + level of the (A, V, V2, R, S, L,
  // level) hook, with no multiplier.
  skills.add(1, 0,
             {{"getSkillHurtValueType", 5},
              {"customSkillHurtValue", "return level * 100, 0"},
              {"BuffParam1", {{"buffID", 8}, {"keepTime", 30}, {"cd", 999}, {"p1", "ZDY"}, {"p1p", "return S * 1000 + L + level, 0"}}}},
             kValues);
  skills.add(10001, 0, {{"Rate", 0}}, {{"IsPassive", 1}});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return struck(0); }, 200));
  EXPECT_DOUBLE_EQ(firstHit(0)->Value, 100);  // level 1, though the unit is at 60
  // The burn's first action: S 3 x 1000 + L 7 + level 1.
  std::optional<NBuffHPEffect> burn;
  for (const NBuffHPEffect& e : heard.of<NBuffHPEffect>())
    if (e.BID == 8 && !burn) burn = e;
  ASSERT_TRUE(burn);
  EXPECT_DOUBLE_EQ(std::abs(burn->Value), 3008);
}

TEST_F(Format, TheWindUpPointTakesTheSkillTargetOrTheCastersTarget) {
  struct Case {
    const char* hook;
    bool casterTarget;
  };
  const Case cases[] = {{"return skillTargetX, skillTargetY", false}, {"return casterTargetX, casterTargetY", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    Case1 b;
    UnitBattleData me = Format::standing(1, 1, {400, 150}, 10000, {5, 0, 0, 0});
    me.MPSkill = {1};
    me.initMPValue = std::array<double, 2>{1000, 0};
    b.addMine(me);
    UnitBattleData foe = Format::standing(10001, 1, {460, 150}, 1e6);
    foe.Attr2.AtkSpeed = 0;
    b.addTheirs(foe);
    // A skill on the caster itself: its own target is the caster, its
    // caster's target the foe its normal attacks chose.
    b.skills.add(1, 0);
    b.skills.add(1, 1, {{"ckFirstTargetType", 6}, {"NoHurtFlag", 1}, {"PreTime", 24}, {"getPreExtEPos", c.hook}});
    b.skills.add(10001, 0, {{"Rate", 0}}, {{"IsPassive", 1}});
    ASSERT_TRUE(b.enter());
    ASSERT_TRUE(b.runUntil([&] { return b.struck(0); }, 200));
    b.castManual();
    std::optional<NPreAttack> pre;
    auto windUp = [&] {
      for (const NPreAttack& p : b.heard.of<NPreAttack>())
        if (p.SID == 1) pre = p;
      return pre.has_value();
    };
    ASSERT_TRUE(b.runUntil(windUp, 100));
    const BPos want = c.casterTarget ? b.theirs(1).getPos() : b.mine(1).getPos();
    EXPECT_DOUBLE_EQ(pre->Pos.x, want.x);
    EXPECT_DOUBLE_EQ(pre->Pos.y, want.y);
  }
}

// The shipped row 1.3 puts the hero 100 beside its target on its own side,
// facing it, before the hit deals its damage.
TEST_F(Format, TheJumpOfRow1Point3LandsBesideTheTargetOnTheCastersSide) {
  struct Case {
    const char* what;
    BPos hero, foe;
    std::optional<double> landsAtX;  // none: the point is refused and the hero stays
    int facing;
  };
  const Case cases[] = {
      {"from the left", {300, 150}, {600, 150}, 500, 1},
      {"at the same x", {600, 100}, {600, 200}, 700, -1},
      // The field's last column ends at 26 x 57 = 1482: a point at 1520 is refused.
      {"refused beyond the field", {1460, 150}, {1420, 150}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Case1 b;  // no rows of its own: the shipped ones
    UnitBattleData me = Format::standing(1, 1, c.hero, 10000, {0, 0, 10, 0});
    me.MPSkill = {3};
    me.initMPValue = std::array<double, 2>{1000, 0};
    b.addMine(me);
    UnitBattleData foe = Format::standing(10001, 1, c.foe, 1e6);
    foe.Attr2.AtkSpeed = 0;
    b.addTheirs(foe);
    orv::test::LogCapture log;
    ASSERT_TRUE(b.enter());
    b.frames(3);
    const int walkDir = b.mine(1).moveDir();
    b.castManual();
    const bool hit = b.runUntil([&] { return b.struck(3); }, 400);
    ASSERT_TRUE(hit);
    const BPos at = b.mine(1).getPos();
    std::optional<NChangePos> jump;
    for (const NChangePos& p : b.heard.of<NChangePos>())
      if (p.SkillF) jump = p;
    if (c.landsAtX) {
      EXPECT_DOUBLE_EQ(at.x, *c.landsAtX);
      EXPECT_DOUBLE_EQ(at.y, c.foe.y);
      ASSERT_TRUE(jump);
      EXPECT_EQ(jump->Dir, c.facing);  // placed without a walk, facing the target
    } else {
      EXPECT_DOUBLE_EQ(at.x, c.hero.x);
      EXPECT_FALSE(jump);
      EXPECT_TRUE(log.contains("scene move err"));
    }
    // The jump leaves the walking direction as it was.
    EXPECT_EQ(b.mine(1).moveDir(), walkDir);
    EXPECT_GT(b.firstHit(3)->Value, 0);  // the damage follows the jump, or its refusal
    if (!c.landsAtX) {
      // A refused jump does not strand the hero: it may still walk.
      const BPos before = b.mine(1).getPos();
      b.mine(1).move(BPos{before.x - 50, before.y});
      EXPECT_DOUBLE_EQ(b.mine(1).getPos().x, before.x - 50);
    }
  }
}

}  // namespace
}  // namespace orv::app::battle
