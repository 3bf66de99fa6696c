// A skill's one-shot records: the value codes and hooks they resolve
// through, the hit index a record singles out, a record that takes the
// place of the hit's damage, the life-steal record after a damaging hit,
// the caster's own record, records that name nothing the engine knows, and
// the kill effects that follow a killing hit.
#include <gtest/gtest.h>

#include "SkillBattle.h"
#include "app/battle/skill/BSkillParams.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using props::ParamValue;
using props::ValueCode;
using test::SkillBattle;

// Compiles a hook text against the signature of the record hooks. The check is an EXPECT because
// ASSERT cannot be used in a function that returns a value.
std::optional<props::ArgsFormula> hook(const char* text) {
  auto c = props::Formula::compile(text, props::buffParamHookSignature());
  EXPECT_TRUE(c.formula) << text;
  return props::ArgsFormula(std::move(c.formula));
}

struct SkillOnceEffects : SkillBattle {
  // 10000 HP keeps the sums below easy to read. With attack speed 0 the unit deals no hits of its
  // own, and this holds for the hero too, so a test decides on each hit itself.
  UnitBattleData still(int id, int fmtIdx, BPos pos) {
    UnitBattleData u = standing(id, fmtIdx, pos, 10000);
    u.Attr2.AtkSpeed = 0;
    return u;
  }
  // Hero 1's normal attack with these cells, melee on three monsters in a row;
  // its hits deal 100 times their index.
  void build(const MsgData& cells, const MsgData& text = MsgData::object()) {
    addMine(still(1, 1, {400, 150}));
    // The monsters stand at x 470, 480 and 490.
    for (int i = 1; i <= 3; ++i) addTheirs(still(10000 + i, i, {460.0 + 10 * i, 150}));
    skills.add(1, 0, test::indexedDamage(cells), text);
    // A failed ASSERT here leaves only build(), not the test that called it.
    ASSERT_TRUE(enter());
    frames(3);
    // Drops what the set-up raised, so that the tests count only notices of their own hits.
    heard.clear();
  }
  // Usable only after build(), which brings hero 1 into the battle.
  BSkill& normal() { return *mine(1).normalSkill(); }
  std::vector<NSkillOnceEffect> told() const { return heard.of<NSkillOnceEffect>(); }
};

TEST_F(SkillOnceEffects, ValueCodesGiveTheLevelValuesAndTheirMultipliers) {
  build(MsgData::object(), {{"V_Value", 200}, {"V2_Value", 7}, {"R_Rate", 30}, {"S_Second", 4}, {"L_Level", 40}});
  // An empty `want` means that resolving must give nothing at all, which differs from a value of
  // 0.
  struct Case {
    std::optional<ParamValue> field;
    std::optional<props::ArgsFormula> fn;
    std::optional<ResolvedParam> want;
  };
  // A missing field or a plain number leaves the multiplier unset, a level code sets it to 0 and
  // the attack-plus codes set it to 1. A hook gives both: A + V2 * level is 100 + 7 x 1 = 107, and
  // S - L is 4 - 40 = -36. The last hook returns nothing, because V is 200 and not above 1000.
  const Case cases[] = {
      {std::nullopt, std::nullopt, ResolvedParam{0, std::nullopt}},
      {ParamValue(12.5), std::nullopt, ResolvedParam{12.5, std::nullopt}},
      {ParamValue(ValueCode::V), std::nullopt, ResolvedParam{200, 0.0}},
      {ParamValue(ValueCode::V2), std::nullopt, ResolvedParam{7, 0.0}},
      {ParamValue(ValueCode::R), std::nullopt, ResolvedParam{30, 0.0}},
      {ParamValue(ValueCode::S), std::nullopt, ResolvedParam{4, 0.0}},
      {ParamValue(ValueCode::L), std::nullopt, ResolvedParam{40, 0.0}},
      {ParamValue(ValueCode::AttackPlusV), std::nullopt, ResolvedParam{200, 1.0}},
      {ParamValue(ValueCode::AttackPlusV2), std::nullopt, ResolvedParam{7, 1.0}},
      {ParamValue(ValueCode::Custom), hook("return 0, 0.3"), ResolvedParam{0, 0.3}},
      // (A, V, V2, R, S, L, level): the caster's physical attack is 100, the normal attack level 1.
      {ParamValue(ValueCode::Custom), hook("return A + V2 * level, S - L"), ResolvedParam{107, -36.0}},
      {ParamValue(ValueCode::Custom), hook("return V"), ResolvedParam{200, 0.0}},
      {ParamValue(ValueCode::Custom), std::nullopt, std::nullopt},
      {ParamValue(ValueCode::Custom), hook("if V > 1000 then return 1 end"), std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const auto got = BSkillFuncM::resolveParam(normal(), c.field, c.fn);
    // Stops the test on a mismatch, so that both sides are known to hold a value when they are
    // read below.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << "case " << i;
    if (!got) continue;
    EXPECT_EQ(got->value, c.want->value) << "case " << i;
    EXPECT_EQ(got->k, c.want->k) << "case " << i;
  }
}

TEST_F(SkillOnceEffects, ARecordForTheFirstTargetWithCd1HealsItInsteadOfHurtingIt) {
  build({{"OEParam1", {{"buffID", HOE_oncee_5}, {"cd", 1}, {"p1", 100}, {"targetIdx", 1}}}});
  // Wounded first, to 9500, because a heal at full HP would not show.
  for (int i = 1; i <= 3; ++i) theirs(i).attr().decHP(500);
  for (int idx = 1; idx <= 3; ++idx) normal().aHitEffect(&theirs(idx), idx);
  // 9500 + 100. Had the hit of index 1 dealt its 100 as well, the unit would be back at 9500.
  EXPECT_EQ(theirs(1).attr().getCurHP(), 9600);
  EXPECT_EQ(theirs(2).attr().getCurHP(), 9500 - 200);
  EXPECT_EQ(theirs(3).attr().getCurHP(), 9500 - 300);
  const auto hurts = heard.of<NBeHurt>();
  ASSERT_EQ(hurts.size(), 2u);
  EXPECT_EQ(hurts[0].ID, 2);
  const auto oe = told();
  ASSERT_EQ(oe.size(), 1u);
  EXPECT_EQ(oe[0].ID, 1);
  // ID names the unit the record acted on, DPID the side it came from.
  EXPECT_EQ(oe[0].DPID, 1001);
  EXPECT_EQ(oe[0].OEID, HOE_oncee_5);
}

TEST_F(SkillOnceEffects, ARecordWithCd0ComesOnTopOfTheDamage) {
  build({{"OEParam2", {{"buffID", HOE_oncee_14}, {"cd", 0}, {"p1", 50}}}});
  const double mp = theirs(2).attr().getCurMP();
  normal().aHitEffect(&theirs(2), 2);
  // Index 2 deals its 200 in full, next to the energy from the record.
  EXPECT_EQ(theirs(2).attr().getCurHP(), 10000 - 200);
  // A lower bound, so energy the unit may gain in other ways during the hit does not fail the
  // test.
  EXPECT_GE(theirs(2).attr().getCurMP() - mp, 50);
  EXPECT_EQ(told().size(), 1u);
}

TEST_F(SkillOnceEffects, TheLifeStealRecordHealsTheCasterAfterADamagingHitOnly) {
  // The hook replaces the indexed damage with a flat 500, of which the record returns 30 %: 150.
  build({{"OEParam1", {{"buffID", HOE_oncee_13}, {"p1", 30}}}, {"customSkillHurtValue", "return 500, 0"}});
  BHero& caster = mine(1);
  // Leaves the caster at 9000, with room for the heal.
  caster.attr().decHP(1000);
  normal().aHitEffect(&theirs(1), 1);
  EXPECT_EQ(theirs(1).attr().getCurHP(), 9500);
  EXPECT_EQ(caster.attr().getCurHP(), 9000 + 150);
  ASSERT_EQ(told().size(), 1u);
  EXPECT_EQ(told()[0].ID, 1);
  // Although the monster was hit, the notice names the caster, the unit that was healed.
  EXPECT_EQ(told()[0].PID, 1001);
  EXPECT_EQ(told()[0].OEID, HOE_oncee_13);

  // A hit that deals nothing steals nothing.
  heard.clear();
  // Voids the physical damage of the next hit, so there is nothing to take a share of.
  theirs(2).buff().cVoidPHurtRef(1);
  normal().aHitEffect(&theirs(2), 2);
  EXPECT_EQ(theirs(2).attr().getCurHP(), 10000);
  EXPECT_EQ(caster.attr().getCurHP(), 9150);
  EXPECT_TRUE(told().empty());
}

TEST_F(SkillOnceEffects, TheCastersOwnRecordAppliesOnlyWithoutATargetIndex) {
  build({{"MyOEParam", {{"buffID", HOE_oncee_14}, {"p1", 120}}}});
  const double mp = mine(1).attr().getCurMP();
  // Called directly, without a hit, so the energy can come only from the caster's own record.
  BSkillFuncM::addMyOE(normal());
  EXPECT_EQ(mine(1).attr().getCurMP() - mp, 120);
  ASSERT_EQ(told().size(), 1u);
  EXPECT_EQ(told()[0].ID, 1);
}

TEST_F(SkillOnceEffects, ARecordSinglingOutATargetNeverReachesTheCaster) {
  // The same record as in the test before plus a targetIdx, which alone makes the difference.
  build({{"MyOEParam", {{"buffID", HOE_oncee_14}, {"p1", 120}, {"targetIdx", 1}}}});
  const double mp = mine(1).attr().getCurMP();
  BSkillFuncM::addMyOE(normal());
  EXPECT_EQ(mine(1).attr().getCurMP(), mp);
  EXPECT_TRUE(told().empty());
}

TEST_F(SkillOnceEffects, AZdyWithoutValueOrAnUnknownIdAppliesNothingAndIsToldOnce) {
  // Both records carry cd 1, which would replace the hit's damage if they acted. The first asks
  // for a hook value but has no hook; the second has an id without an effect.
  build({{"OEParam1", {{"buffID", HOE_oncee_5}, {"cd", 1}, {"p1", "ZDY"}}},
         {"OEParam2", {{"buffID", 99}, {"cd", 1}, {"p1", 10}}}});
  // Started after build(), so only lines from the hits below are captured.
  orv::test::LogCapture log;
  for (int round = 0; round < 2; ++round)
    for (int idx = 1; idx <= 3; ++idx) normal().aHitEffect(&theirs(idx), idx);
  // Neither record acted, so every hit dealt its damage.
  EXPECT_EQ(theirs(1).attr().getCurHP(), 10000 - 2 * 100);
  // Index 3 deals 300 in each of the two rounds.
  EXPECT_EQ(theirs(3).attr().getCurHP(), 10000 - 2 * 300);
  EXPECT_TRUE(told().empty());
  // Six hits met both records, yet there are two lines: one for each record, in the order of their
  // slots.
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_NE(log.errors()[0].find("\"ZDY\" that gives no value"), std::string::npos) << log.errors()[0];
  EXPECT_NE(log.errors()[1].find("one-shot id 99 has no effect"), std::string::npos) << log.errors()[1];
}

struct KillEffects : SkillOnceEffects {
  // Hero 1 at half HP kills monster 1 (100 HP) with a hit of 100.
  void killWith(const MsgData& record, const MsgData& text = MsgData::object()) {
    // The order matters: build() brings the units in, the wounds leave the hero at 5000 and the
    // monster at 100, and the hit of index 1 then deals exactly the 100 that kills.
    build({{"KillTargetE", record}}, text);
    mine(1).attr().decHP(5000);
    theirs(1).attr().decHP(9900);
    normal().aHitEffect(&theirs(1), 1);
    ASSERT_TRUE(theirs(1).isDead());
  }
  // Counts only heals of the kill kind, so other changes of HP do not disturb the result.
  int killHeals() const {
    int n = 0;
    for (const NChangeHP& h : heard.of<NChangeHP>()) n += h.Type == MP_CType_kill_add;
    return n;
  }
};

TEST_F(KillEffects, ABackHpKillHealsTheCasterAShareOfItsLimitATenthOfASecondLater) {
  // p1 is read as a percentage of the caster's maximum HP: V2 is 20, so 20 % of 10000 gives 2000.
  killWith({{"breakVoidCtl", 0}, {"buffID", BESKILLE_Back_HP}, {"cd", 0}, {"p1", "V2"}, {"targetIdx", 0}},
           {{"V2_Value", 20}});
  // The kill has happened, but its effect is still waiting on a timer.
  EXPECT_EQ(mine(1).attr().getCurHP(), 5000);
  // The timers run before a frame's step: the first pass after 0.1 s is the
  // third frame's.
  frames(2);
  EXPECT_EQ(mine(1).attr().getCurHP(), 5000);
  frames(1);
  EXPECT_EQ(mine(1).attr().getCurHP(), 5000 + 2000);
  EXPECT_EQ(killHeals(), 1);
}

TEST_F(KillEffects, AKillEffectAfterItsCasterDiedDoesNothing) {
  killWith({{"buffID", BESKILLE_Back_HP}, {"p1", 50}});
  // The caster dies between the kill and the delayed heal; the timer must still cope with a dead
  // caster when it runs.
  mine(1).attr().decHP(1e9);
  // One frame more than the heal needs in the test above.
  frames(4);
  EXPECT_EQ(killHeals(), 0);
}

TEST_F(KillEffects, ABackMpKillGivesEnergy) {
  killWith({{"buffID", BESKILLE_Back_MP}, {"p1", 120}});
  // Read after the kill, so energy from the hit itself is left out and the 120 can be checked
  // exactly.
  const double mp = mine(1).attr().getCurMP();
  frames(3);
  EXPECT_EQ(mine(1).attr().getCurMP() - mp, 120);
}

TEST_F(KillEffects, KindsOfTheScreenAndEmptyValuesDoNothingInTheEngine) {
  // Each pair is a kill record and the level values it is used with. The rows with
  // BESKILLE_Back_HP show the ways to end up without a heal: V2 of 0, no p1, and a "ZDY" without a
  // hook.
  const std::pair<MsgData, MsgData> cases[] = {
      {MsgData::object(), MsgData::object()},
      {{{"breakVoidCtl", 0}, {"buffID", 0}, {"cd", 0}, {"targetIdx", 0}}, MsgData::object()},
      {{{"buffID", BESKILLE_Back}}, MsgData::object()},
      {{{"buffID", BESKILLE_Fly}}, MsgData::object()},
      {{{"buffID", BESKILLE_Back_HP}, {"p1", "V2"}}, {{"V2_Value", 0}}},
      {{{"buffID", BESKILLE_Back_HP}}, MsgData::object()},
      {{{"buffID", BESKILLE_Back_HP}, {"p1", "ZDY"}}, MsgData::object()},
  };
  for (const auto& [record, text] : cases) {
    SCOPED_TRACE(record.dump());
    // Each case needs a battle of its own, as killWith() adds units and enters. TestBody is pure
    // virtual in gtest's Test, so it has to be defined before the fixture can be created by hand.
    struct Fresh : KillEffects {
      void TestBody() override {}
    } fresh;
    fresh.killWith(record, text);
    fresh.frames(4);
    EXPECT_EQ(fresh.killHeals(), 0);
    // Still the 5000 left by the wound, so no other kind of heal slipped in either.
    EXPECT_EQ(fresh.mine(1).attr().getCurHP(), 5000);
  }
}

}  // namespace
}  // namespace orv::app::battle
