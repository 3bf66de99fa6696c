// The attribute-change kinds: flat and percentage changes given back
// exactly, defaults of absent parameters, the caster's own halo scaled by its
// artifact bonus, the avatar, the normal attack's damage type, the
// immunities, and the harmful keep-time cut on real kinds.
#include <gtest/gtest.h>

#include "SkillBattle.h"
#include "app/battle/buff/BuffAttrKinds.h"
#include "app/battle/buff/BuffControlKinds.h"

namespace orv::app::battle {
namespace {

struct AttrKinds : test::UnitBattle {
  // The kinds are registered and the units written into the setup before entry, so a test has to
  // call enter itself before it touches a unit. The base values make the percentages come out
  // whole: 10 percent of 300 and of 500 attack are 30 and 50. The artifact bonus is set for
  // Attr_PAttack alone.
  AttrKinds() {
    addControlKinds(ctx().buffKinds);
    addAttrChangeKinds(ctx().buffKinds);
    UnitBattleData me = test::unitRecord(1, 1, 1000, BPos{300, 150});
    me.Attr2.MvSpeed = 200;
    me.Attr2.AtkSpeed = 100;
    me.Attr2.PAttack = 300;
    me.Attr2.MAttack = 500;
    me.Attr2.PArmor = 80;
    me.Attr2.MArmor = 60;
    me.Attr3.Hit = 20;
    me.Artifact[Attr_PAttack] = 1.2;
    setup.side1.HeroIf.push_back(me);
    setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
  }
  BHero& u() { return mine(1); }
  double attr(int id) { return u().attr().getAttr(id); }
  BBuff* add(int id, EffectParams p, std::optional<HaloMark> halo = std::nullopt) {
    return u().buff().addStatus(std::nullopt, id, 10, std::nullopt, halo, p);
  }
  // Both parameters count as given here, even at 0. An absent one is a different thing and is made
  // with noneGiven() or by clearing p2Given, because some kinds replace an absent parameter by a
  // default.
  static EffectParams given(double p1, double p2 = 0) {
    EffectParams p;
    p.p1 = p1;
    p.p2 = p2;
    return p;
  }
};

TEST_F(AttrKinds, FlatKindsMoveTheirAttributesAndGiveBackExactly) {
  ASSERT_TRUE(enter());
  struct Change {
    int attr;
    double delta;
  };
  struct Case {
    int id;
    double p1, p2;
    std::vector<Change> changes;
  };
  // For kinds 116 and 117, p2 is the id of the attribute to raise or to lower; in the other rows
  // it is 0 and the kind itself fixes the attribute. So 117 with Attr_PArmor takes 7 from the
  // armour.
  const Case cases[] = {
      {5, 7, 0, {{Attr_PArmor, 7}}},
      {28, 7, 0, {{Attr_MArmor, 7}}},
      {29, 7, 0, {{Attr_PAttack, 7}}},
      {30, 7, 0, {{Attr_MAttack, 7}}},
      {31, 7, 0, {{Attr_MvSpeed, 7}}},
      {32, 7, 0, {{Attr_AtkSpeed, 7}}},
      {39, 7, 0, {{Attr_PCrit, 7}}},
      {40, 7, 0, {{Attr_MCrit, 7}}},
      {48, 7, 0, {{Attr_CritV, 7}}},
      {74, 7, 0, {{Attr_Hit, 7}}},
      {41, 7, 0, {{Attr_PAttack, 7}, {Attr_MAttack, 7}}},
      {33, 7, 0, {{Attr_BeExtHurt, 7}}},
      {56, 7, 0, {{Attr_Dodge, 7}}},
      {49, 7, 0, {{Attr_Hit, -7}}},
      {57, 7, 0, {{Attr_PArmor, -7}}},
      {59, 7, 0, {{Attr_MArmor, -7}}},
      {116, 7, Attr_CritV, {{Attr_CritV, 7}}},
      {117, 7, Attr_PArmor, {{Attr_PArmor, -7}}},
      {109, 7, 0, {{Attr_HPRef, 7}}},
      {113, 7, 0, {{Attr_VampireLvl, 7}}},
      // A negative amount moves nothing, and nothing is given back.
      {5, -7, 0, {{Attr_PArmor, 0}}},
      // An attribute id p2 does not name changes nothing.
      {116, 7, 1000, {{Attr_PArmor, 0}}},
      {116, 7, 12.5, {{Attr_PAttack, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<double> before;
    for (const Change& ch : c.changes) before.push_back(attr(ch.attr));
    BBuff* b = add(c.id, given(c.p1, c.p2));
    ASSERT_TRUE(b);
    for (std::size_t i = 0; i < c.changes.size(); ++i)
      EXPECT_EQ(attr(c.changes[i].attr), before[i] + c.changes[i].delta) << c.changes[i].attr;
    // Later runs change nothing.
    frames(2);
    for (std::size_t i = 0; i < c.changes.size(); ++i) EXPECT_EQ(attr(c.changes[i].attr), before[i] + c.changes[i].delta);
    b->removeSelf();
    for (std::size_t i = 0; i < c.changes.size(); ++i) EXPECT_EQ(attr(c.changes[i].attr), before[i]);
  }
}

TEST_F(AttrKinds, TwoSixtyPercentSlowsOnSpeed200Take120Then48AndGiveBackTheSame) {
  ASSERT_TRUE(enter());
  BBuff* first = add(9, given(60));
  EXPECT_DOUBLE_EQ(attr(Attr_MvSpeed), 80);
  BBuff* second = add(9, given(60));
  EXPECT_DOUBLE_EQ(attr(Attr_MvSpeed), 32);
  // The first status gives back the 120 it took and not 60 percent worked out anew, so the speed
  // goes from 32 to 152. The second then returns its 48 and reaches 200. That needs each status to
  // keep its own amount.
  first->removeSelf();
  EXPECT_DOUBLE_EQ(attr(Attr_MvSpeed), 152);
  second->removeSelf();
  EXPECT_DOUBLE_EQ(attr(Attr_MvSpeed), 200);
}

TEST_F(AttrKinds, PercentageKindsAndTheDefaultsOfAbsentParameters) {
  ASSERT_TRUE(enter());
  struct Change {
    int attr;
    double delta;
  };
  struct Case {
    const char* what;
    int id;
    EffectParams p;
    std::vector<Change> changes;
  };
  EffectParams p37zero = given(10, 0);
  EffectParams p37absent = given(10);
  p37absent.p2Given = false;
  // The amounts follow from the fixture's values: 25 percent of move speed 200 is 50, and 50
  // percent of attack speed 100 is 50 too. Absent parameters fall back to a default, so kind 9
  // takes the full 200, while an explicit 0 takes nothing. Kind 37 likewise takes 100 of the move
  // speed when p2 is absent.
  const Case cases[] = {
      {"9 without p1 takes it all", 9, EffectParams::noneGiven(), {{Attr_MvSpeed, -200}}},
      {"9 with an explicit 0 takes nothing", 9, given(0), {{Attr_MvSpeed, 0}}},
      {"27 without p1", 27, EffectParams::noneGiven(), {{Attr_AtkSpeed, -100}}},
      {"27 at 30", 27, given(30), {{Attr_AtkSpeed, -30}}},
      {"11 moves and attack speeds", 11, given(25, 50), {{Attr_MvSpeed, -50}, {Attr_AtkSpeed, -50}}},
      {"72 both attacks", 72, given(10), {{Attr_PAttack, 30}, {Attr_MAttack, 50}}},
      {"37 with p2 0", 37, p37zero, {{Attr_PAttack, 10}, {Attr_MAttack, 10}, {Attr_MvSpeed, 0}}},
      {"37 without p2", 37, p37absent, {{Attr_PAttack, 10}, {Attr_MAttack, 10}, {Attr_MvSpeed, -100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> before;
    for (const Change& ch : c.changes) before.push_back(attr(ch.attr));
    BBuff* b = add(c.id, c.p);
    ASSERT_TRUE(b);
    for (std::size_t i = 0; i < c.changes.size(); ++i)
      EXPECT_DOUBLE_EQ(attr(c.changes[i].attr), before[i] + c.changes[i].delta) << c.changes[i].attr;
    b->removeSelf();
    for (std::size_t i = 0; i < c.changes.size(); ++i) EXPECT_DOUBLE_EQ(attr(c.changes[i].attr), before[i]);
  }
}

TEST_F(AttrKinds, TheCastersOwnHaloIsScaledByItsArtifactBonusAndGivenBackExactly) {
  ASSERT_TRUE(enter());
  struct Case {
    std::optional<HaloMark> halo;
    double added;
  };
  // 1.2 x 7 = 8.4, floored; a side halo placed by another or no halo is not scaled.
  for (const Case& c : {Case{HaloMark::Self, 8}, Case{HaloMark::Side, 8}, Case{std::nullopt, 7}}) {
    const double before = attr(Attr_PAttack);
    BBuff* b = add(116, given(7, Attr_PAttack), c.halo);
    ASSERT_TRUE(b);
    frames(1);  // a halo acts from the next frame
    EXPECT_EQ(attr(Attr_PAttack), before + c.added);
    b->removeSelf();
    // What is given back must be the floored 8 that was added. Returning the raw 7 or the
    // unrounded 8.4 would leave the attack off its start by 1 or by 0.4.
    EXPECT_EQ(attr(Attr_PAttack), before);
  }
}

TEST_F(AttrKinds, TheNormalAttacksDamageTypeChangesOnlyToATypeThatExists) {
  ASSERT_TRUE(enter());
  const int type = u().normalAPMType();
  // None of 0, 4 and 1.5 is a damage type, so the status is placed but changes nothing, and its
  // removal must not disturb the type either.
  for (double p1 : {0.0, 4.0, 1.5}) {
    BBuff* b = add(112, given(p1));
    EXPECT_EQ(u().normalAPMType(), type) << p1;
    b->removeSelf();
    EXPECT_EQ(u().normalAPMType(), type) << p1;
  }
  BBuff* magic = add(112, given(2));
  EXPECT_EQ(u().normalAPMType(), 2);
  magic->removeSelf();
  EXPECT_EQ(u().normalAPMType(), type);
}

TEST_F(AttrKinds, AnAvatarAddsAttackByDamageTypeAndHPLimitAndIsImmuneForAsLong) {
  ASSERT_TRUE(enter());
  struct Case {
    int type;
    double pa, ma;
  };
  for (const Case& c : {Case{1, 50, 0}, Case{2, 0, 50}, Case{3, 50, 50}}) {
    SCOPED_TRACE(c.type);
    const double pa = attr(Attr_PAttack), ma = attr(Attr_MAttack), limit = u().attr().getMaxHP();
    // The fourth member of the skill reference is the damage type that picks the attack to raise:
    // 1 physical, 2 magical, 3 both. p1 is the attack added and p2 the rise of the HP limit.
    BBuff* avatar = u().buff().addStatus(BuffSkill{u().handle(), 1, 0, c.type}, 65, 5, std::nullopt, std::nullopt,
                                         given(50, 400));
    ASSERT_TRUE(avatar);
    EXPECT_EQ(attr(Attr_PAttack), pa + c.pa);
    EXPECT_EQ(attr(Attr_MAttack), ma + c.ma);
    EXPECT_EQ(u().attr().getMaxHP(), limit + 400);
    ASSERT_TRUE(u().buff().haveStatus(115));
    EXPECT_FALSE(u().buff().addStatus(std::nullopt, 1, 3));  // a stun is refused
    avatar->removeSelf();
    // Status 115 came with the avatar but is an object of its own, so removing the avatar early
    // leaves it behind. It has to be removed by hand, or it would still be there in the next
    // round.
    u().buff().getFirstObjByStatus(115)->removeSelf();
    EXPECT_EQ(attr(Attr_PAttack), pa);
    EXPECT_EQ(attr(Attr_MAttack), ma);
    EXPECT_EQ(u().attr().getMaxHP(), limit);
  }
  // A dead bearer keeps what the avatar gave.
  const double pa = attr(Attr_PAttack);
  u().buff().addStatus(BuffSkill{u().handle(), 1, 0, 1}, 65, 5, std::nullopt, std::nullopt, given(50));
  // Killing clears the status without the give-back that removeSelf makes, so the attack stays 50
  // higher. This part comes last because it leaves the unit dead.
  u().attr().killMyself();
  EXPECT_FALSE(u().buff().haveStatus(65));
  EXPECT_EQ(attr(Attr_PAttack), pa + 50);
}

TEST_F(AttrKinds, ImmunitiesRefuseHarmfulOrControlEffectsWhileTheyLast) {
  ASSERT_TRUE(enter());
  struct Case {
    int immunity;
    int tried;
    bool refused;
  };
  const Case cases[] = {
      {115, 1, true}, {115, 57, true}, {115, 5, false},  // harmful, harmful, helpful
      {119, 1, true}, {119, 57, false},                   // control, harmful but not control
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.immunity * 1000 + c.tried);
    BBuff* immune = add(c.immunity, {});
    BBuff* tried = add(c.tried, given(5));
    EXPECT_EQ(tried == nullptr, c.refused);
    if (tried) tried->removeSelf();
    immune->removeSelf();
    // The same effect is tried again with the immunity gone. Were it refused here too, the
    // immunity would not have been the cause of the refusal above.
    BBuff* again = add(c.tried, given(5));
    EXPECT_TRUE(again);
    again->removeSelf();
  }
}

TEST_F(AttrKinds, HarmfulRealKindsHaveTheirKeepTimeCutByResistanceAndFloored) {
  ASSERT_TRUE(enter());
  struct Case {
    int id;
    double resist, asked, kept;
  };
  // 1 (stun) and 57 (armour down) are harmful; 5 (armour up) is not.
  const Case cases[] = {{1, 400, 10, 4}, {57, 200, 10, 6}, {1, 0, 0.5, 1}, {5, 400, 10, 10}, {5, 0, 0.5, 0.5}};
  for (const Case& c : cases) {
    BHeroAttr& a = u().attr();
    // What the row before added to the resistance is taken off first. Without this, the second row
    // would run at 400 + 200 = 600 instead of 200.
    a.decAttr(Attr_DecNBuff, a.changeAttr(Attr_DecNBuff));
    a.addAttr(Attr_DecNBuff, c.resist);
    BBuff* b = u().buff().addStatus(std::nullopt, c.id, c.asked, std::nullopt, std::nullopt, given(3));
    ASSERT_TRUE(b);
    // A stun asked for 0.5 is raised to 1, while the helpful kind 5 keeps its 0.5 and is not cut
    // by a resistance of 400 either.
    EXPECT_DOUBLE_EQ(b->keepTime(), c.kept) << c.id << " " << c.resist;
    b->removeSelf();
  }
}

TEST_F(AttrKinds, EveryKindOfBothFamiliesIsRegisteredAndNoIdWithoutAKindIs) {
  BBuffRegistry r;
  for (int id : {1, 2, 3, 4, 12, 13, 16, 20, 21, 23, 25, 26, 38, 43, 63, 69, 70, 75, 76, 101, 114,  // control
                 5, 9, 11, 27, 28, 29, 30, 31, 32, 33, 37, 39, 40, 41, 48, 49, 56, 57, 59, 65, 72, 74, 109, 112, 113,
                 115, 116, 117, 119}) {
    ASSERT_TRUE(r.has(id)) << id;
    // Asking the made object for its id catches a kind that was filed under a wrong number.
    EXPECT_EQ(r.make(id)->id(), id);
  }
  for (int id : {42, 61, 62, 64, 100, 110, 50, 53, 55, 68, 73}) EXPECT_FALSE(r.has(id)) << id;
}

// Records of a skill reach the kinds with their parameters resolved, and an
// absent parameter stays absent: a slow record without p1 takes it all.
struct SlowRecords : test::SkillBattle, ::testing::WithParamInterface<std::pair<const char*, double>> {};

TEST_P(SlowRecords, ASlowRecordResolvesItsPercentOrDefaultsItWhenAbsent) {
  const auto [p1, left] = GetParam();
  MsgData record = {{"buffID", 9}, {"keepTime", 5}};
  // "V" is a name and not a number: it is looked up among the skill's values, where V_Value is 25,
  // so the slow takes 25 percent of 200 and leaves 150. For "absent" p1 is not written at all, and
  // other texts are turned into numbers by std::stod.
  if (std::string(p1) == "V") record["p1"] = "V";
  else if (std::string(p1) != "absent") record["p1"] = std::stod(p1);
  addControlKinds(ctx().buffKinds);
  addAttrChangeKinds(ctx().buffKinds);
  addMine(standing(1, 1, {400, 150}));
  UnitBattleData foe = standing(10001, 1, {480, 150});
  foe.Attr2.MvSpeed = 200;
  foe.Attr2.AtkSpeed = 0;
  addTheirs(foe);
  skills.add(1, 0, test::indexedDamage({{"BuffParam1", record}}), {{"V_Value", 25}});
  ASSERT_TRUE(enter());
  BSkillFuncM::addBuff(*mine(1).normalSkill(), &theirs(1), 1);
  EXPECT_DOUBLE_EQ(theirs(1).attr().getAttr(Attr_MvSpeed), left);
  theirs(1).buff().getFirstObjByStatus(9)->removeSelf();
  EXPECT_DOUBLE_EQ(theirs(1).attr().getAttr(Attr_MvSpeed), 200);
}

INSTANTIATE_TEST_SUITE_P(Records, SlowRecords,
                         ::testing::Values(std::pair<const char*, double>{"60", 80},
                                           std::pair<const char*, double>{"0", 200},
                                           std::pair<const char*, double>{"V", 150},
                                           std::pair<const char*, double>{"absent", 0}),
                         [](const auto& info) { return std::string("p1_") + info.param.first; });

}  // namespace
}  // namespace orv::app::battle

namespace orv::app::battle {
namespace {

// One small battle of its own, to set beside another.
struct OneBattle {
  BSBattle battle;
  test::Captured sink;
  FixedStepSource steps{1.0 / 12.0};
  BattleSetup setup;
  // The seeds and units are fixed, so two objects of this type run alike and must have equal
  // hashes until a test changes one. EXPECT is used because ASSERT returns from its function,
  // which a constructor does not allow.
  OneBattle() {
    setup.side1.PlayerID = 1001;
    setup.side2.PlayerID = 0;
    setup.params.PvpType = EPVP_PVEIns;
    setup.params.insID = {101, 1};
    setup.seeds = {5, 6};
    setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
    setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
    battle.setSink(&sink);
    battle.keepHashChain(true);
    EXPECT_TRUE(battle.enterBattle(setup, steps));
    battle.logicRunByCli();
  }
  BHero& me() { return *battle.getHero(1001, 1); }
};

TEST(StatusHash, TheHashTellsApartKeptAmountsAndTheImmunityCounters) {
  EffectParams small, large;
  small.p1 = 10;
  large.p1 = 20;
  struct Case {
    const char* what;
    std::function<void(BHero&)> a, b;
  };
  // In the first row both battles get the same status 16 for the same time and differ in p1 alone,
  // 10 against 20. The other rows add no status and move one counter by 1 in the second battle, so
  // a difference points to the value the row names.
  const Case cases[] = {
      {"the amounts a petrify keeps",
       [&](BHero& u) { u.buff().addStatus(std::nullopt, 16, 5, std::nullopt, std::nullopt, small); },
       [&](BHero& u) { u.buff().addStatus(std::nullopt, 16, 5, std::nullopt, std::nullopt, large); }},
      {"the control immunity", [](BHero&) {}, [](BHero& u) { u.buff().cAddCtlBuffRef(1); }},
      {"the harmful immunity", [](BHero&) {}, [](BHero& u) { u.buff().cAddBuffRef(1); }},
      {"a target lock", [](BHero&) {}, [](BHero& u) { u.buff().cChangeTRef(1); }},
  };
  for (const Case& c : cases) {
    OneBattle a, b;
    // Equal hashes beforehand show that the later difference comes from the change and not from
    // the setup. Both battles then run one more step before the hashes are compared again.
    ASSERT_EQ(a.battle.hash(), b.battle.hash()) << c.what;
    c.a(a.me());
    c.b(b.me());
    a.battle.logicRunByCli();
    b.battle.logicRunByCli();
    EXPECT_NE(a.battle.hash(), b.battle.hash()) << c.what;
  }
}

}  // namespace
}  // namespace orv::app::battle
