// A skill's status-effect records: the hit index a record singles out, the
// values and multipliers its kind receives, records lent by status effects,
// refusals that breakVoidCtl passes, halos on the caster, its side and the
// enemy side, and the appear record.
#include <gtest/gtest.h>

#include "SkillBattle.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

constexpr int kArmourUp = 5;  // a test kind that only counts its runs

struct SkillBuffRecords : SkillBattle {
  SkillBuffRecords() { ctx().buffKinds.add(HStatus_buff_1, &test::makeTestKind<HStatus_buff_1>); }
  UnitBattleData still(int id, int fmtIdx, BPos pos, std::array<int, 4> levels = {}) {
    UnitBattleData u = standing(id, fmtIdx, pos, 10000, levels);
    u.Attr2.AtkSpeed = 0;
    return u;
  }
  // Heroes 1 and 2 against three monsters; hero 1's normal attack carries
  // `cells`, its skill 1 (level 1) `skill1` with the text `text1`.
  void build(const MsgData& cells, const MsgData& skill1 = MsgData(), const MsgData& text1 = MsgData::object()) {
    addMine(still(1, 1, {400, 150}, {skill1.is_null() ? 0 : 1, 0, 0, 0}));
    addMine(still(2, 2, {300, 150}));
    for (int i = 1; i <= 3; ++i) addTheirs(still(10000 + i, i, {460.0 + 10 * i, 150}));
    skills.add(1, 0, test::indexedDamage(cells), {{"V_Value", 200}, {"S_Second", 4}});
    if (!skill1.is_null()) skills.add(1, 1, skill1, text1);
    ASSERT_TRUE(enter());
    frames(3);
  }
  BSkill& normal() { return *mine(1).normalSkill(); }
  static int held(const BHero& u, int id) { return u.buff().statusCount(id); }
};

TEST_F(SkillBuffRecords, ARecordForTheFirstTargetReachesOnlyIt) {
  build({{"BuffParam1", {{"buffID", kArmourUp}, {"keepTime", 3}, {"targetIdx", 1}}},
         {"MyBuffParam1", {{"buffID", kArmourUp}, {"keepTime", 3}, {"targetIdx", 1}}}});
  for (int idx = 1; idx <= 3; ++idx) normal().aHitEffect(&theirs(idx), idx);
  EXPECT_EQ(held(theirs(1), kArmourUp), 1);
  EXPECT_EQ(held(theirs(2), kArmourUp), 0);
  EXPECT_EQ(held(theirs(3), kArmourUp), 0);
  EXPECT_EQ(BSkillFuncM::addMyBuff(normal()).count, 0u);
  EXPECT_EQ(held(mine(1), kArmourUp), 0);
}

TEST_F(SkillBuffRecords, TheKindReceivesValuesMultipliersAndTheResolvedDuration) {
  build({{"BuffParam1", {{"buffID", kArmourUp}, {"keepTime", "S"}, {"cd", 1}, {"p1", "ZDY"}, {"p2", "A+V"}, {"p3", 7},
                         {"p1p", "return 0, 0.3"}}}});
  const AppliedBuffs made = BSkillFuncM::addBuff(normal(), &theirs(2), 2);
  ASSERT_EQ(made.count, 1u);
  EXPECT_EQ(made.list[0].bearer, theirs(2).handle());
  const BBuff* b = theirs(2).buff().getFirstObjByStatus(kArmourUp);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->keepTime(), 4);
  EXPECT_EQ(b->cd(), 1);
  EXPECT_EQ(b->params().p1, 0);
  EXPECT_EQ(b->params().p1k, 0.3);
  EXPECT_EQ(b->params().p2, 200);
  EXPECT_EQ(b->params().p2k, 1);
  EXPECT_EQ(b->params().p3, 7);
  EXPECT_EQ(b->params().p3k, 0);
  EXPECT_EQ(b->halolag(), HaloMark::None);
}

TEST_F(SkillBuffRecords, AZdyWithoutValueMakesNothingAndIsToldOncePerRecord) {
  build({{"BuffParam1", {{"buffID", kArmourUp}, {"keepTime", 3}, {"p1", "ZDY"}}},
         {"BuffParam2", {{"buffID", kArmourUp}, {"keepTime", 3}, {"p1", 1}}}});
  orv::test::LogCapture log;
  for (int round = 0; round < 3; ++round) BSkillFuncM::addBuff(normal(), &theirs(1), 1);
  EXPECT_EQ(held(theirs(1), kArmourUp), 3);  // the second record, each time
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("status 5 has a \"ZDY\" that gives no value"), std::string::npos) << log.errors()[0];
}

TEST_F(SkillBuffRecords, LentRecordsFollowTheSkillsOwn) {
  build(MsgData::object());
  normal().addTmpBuff(TmpBuffRecord{kArmourUp, 0, 1, 3, 10, 0, 0});
  normal().addTmpBuff(TmpBuffRecord{HStatus_buff_9, 2, 1, 3, 10, 0, 0});
  EXPECT_EQ(BSkillFuncM::addBuff(normal(), &theirs(1), 1).count, 1u);
  EXPECT_EQ(theirs(1).buff().getFirstObjByStatus(kArmourUp)->params().p1, 10);
  EXPECT_EQ(BSkillFuncM::addBuff(normal(), &theirs(2), 2).count, 2u);
  // Without a unit only ground effects could come of a record.
  EXPECT_EQ(BSkillFuncM::addBuff(normal(), nullptr, 0).count, 0u);
}

TEST_F(SkillBuffRecords, BreakVoidCtlPassesAControlImmunity) {
  build({{"BuffParam1", {{"buffID", HStatus_buff_1}, {"keepTime", 2}, {"breakVoidCtl", 0}}},
         {"BuffParam2", {{"buffID", HStatus_buff_1}, {"keepTime", 2}, {"breakVoidCtl", 1}}}});
  theirs(1).buff().cAddCtlBuffRef(1);
  BSkillFuncM::addBuff(normal(), &theirs(1), 1);
  EXPECT_EQ(held(theirs(1), HStatus_buff_1), 1);
}

TEST_F(SkillBuffRecords, AnOwnSideHaloReachesEveryAllyOnceAndAnEnemyHaloSparesTheCaster) {
  const MsgData halo = {{"BuffParam1", {{"buffID", kArmourUp}, {"keepTime", 999}, {"cd", 9999}, {"p1", "V"}}}};
  build(MsgData::object(), halo, {{"IsPassive", 3}, {"V_Value", 40}});
  EXPECT_EQ(held(mine(1), kArmourUp), 1);
  EXPECT_EQ(mine(1).buff().getFirstObjByStatus(kArmourUp)->halolag(), HaloMark::Self);
  EXPECT_EQ(mine(1).buff().getFirstObjByStatus(kArmourUp)->params().p1, 40);
  EXPECT_EQ(held(mine(2), kArmourUp), 1);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(held(theirs(i), kArmourUp), 0);
  ASSERT_EQ(mine(1).player().halos().size(), 1u);
}

TEST_F(SkillBuffRecords, AnEnemyHaloPutsNothingOnItsCaster) {
  const MsgData halo = {{"BuffParam1", {{"buffID", kArmourUp}, {"keepTime", 999}, {"cd", 9999}, {"p1", "V"}}},
                        {"MyBuffParam1", {{"buffID", 9}, {"keepTime", 999}}}};
  build(MsgData::object(), halo, {{"IsPassive", 4}, {"V_Value", 40}});
  EXPECT_EQ(held(mine(1), kArmourUp), 0);
  EXPECT_EQ(held(mine(2), kArmourUp), 0);
  // The monsters' side is made after the heroes: every monster joins a side
  // that already keeps the halo, and still receives it.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(held(theirs(i), kArmourUp), 1) << i;
  ASSERT_EQ(theirs(1).player().halos().size(), 1u);
  // The caster's own records of a halo skill are self halos.
  ASSERT_EQ(held(mine(1), 9), 1);
  EXPECT_EQ(mine(1).buff().getFirstObjByStatus(9)->halolag(), HaloMark::Self);
}

TEST_F(SkillBuffRecords, AnActiveSkillsAppearRecordIsOnTheCasterFromTheStart) {
  build({{"AppearBuffParam", {{"buffID", kArmourUp}, {"keepTime", 9999}, {"cd", 9999}, {"p1", 35}}}});
  EXPECT_EQ(held(mine(1), kArmourUp), 1);
  EXPECT_EQ(held(mine(2), kArmourUp), 0);
}

}  // namespace
}  // namespace orv::app::battle

namespace orv::app::battle {
namespace {

// The battle hash takes each held effect's time left and runs, not only
// the ids held: the same id for another duration gives another hash.
TEST(BattleHashOfEffects, TheSameEffectWithAnotherDurationPartsTheHash) {
  auto run = [](double keepTime) {
    struct Run : SkillBuffRecords {
      void TestBody() override {}
    } r;
    r.battle.keepHashChain(true);
    r.build(MsgData::object());
    r.theirs(1).buff().addStatus(std::nullopt, kArmourUp, keepTime);
    r.frames(2);
    return r.battle.hash();
  };
  EXPECT_EQ(run(5), run(5));
  EXPECT_NE(run(5), run(6));
}

}  // namespace
}  // namespace orv::app::battle
