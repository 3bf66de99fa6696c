// Unit attributes, HP and energy, the energy a hit gives, and the combat
// formulas with their draws on the combat sequence.
#include <cmath>

#include "UnitBattle.h"
#include "app/battle/hero/BAttrFunc.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

struct Attrs : test::UnitBattle {
  Attrs() {
    // Hero 1 stands in the front row; the monsters count as the back row.
    setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
    setup.side1.HeroIf[0].Attr2.MvSpeed = 200;
    // Monsters of rows 10001 and 10002 on models without skills: they never strike.
    setup.side2.HeroIf.push_back(test::unitRecord(10027, 1, 2000, BPos{900, 150}));
    setup.side2.HeroIf.push_back(test::unitRecord(10028, 2, 1000, BPos{900, 50}));
    setup.side2.HeroIf[0].MonsterID = 10001;
    setup.side2.HeroIf[1].MonsterID = 10002;
    EXPECT_TRUE(enter());
  }
  BHero& hero() { return mine(1); }
  BHero& monster() { return theirs(1); }
  MsgData lastMP() const { return sink.of(MSGID_change_mp_NTF).back(); }
};

TEST_F(Attrs, EnergyIsCutAtAFullBarExceptThroughStartingEnergy) {
  BHeroAttr& a = hero().attr();
  a.addMP(200);
  EXPECT_EQ(a.addMP(1500, MP_CType_Buff), 800);
  EXPECT_EQ(a.getCurMP(), 1000);
  EXPECT_EQ(lastMP()["Value"], 1000);
  EXPECT_EQ(lastMP()["CurMP"], 200);

  a.decMP(100);
  a.addAttr(Attr_DecMP, 300);
  EXPECT_EQ(a.getCurMP(), 1200);
  EXPECT_FALSE(lastMP().contains("Type"));
  a.decUseSkillMP(false);
  EXPECT_EQ(a.getCurMP(), 200);
}

// Starting energy raised in battle is given whole, but its notice reports the
// amount as asked: an energy notice is no position or time, so it keeps every
// decimal.
TEST_F(Attrs, ARiseOfStartingEnergyGivesTheWholePartAndReportsTheAmountAsAsked) {
  BHeroAttr& a = hero().attr();
  for (double amount : {15.0, 15.0001, 15.4999, 15.5, 15.7, 15.9999, 16.0, 12.34567, 0.9}) {
    const double before = a.getCurMP();
    a.addAttr(Attr_DecMP, amount);
    EXPECT_EQ(a.getCurMP() - before, std::floor(amount)) << amount;
    EXPECT_EQ(lastMP()["Value"].get<double>(), amount) << amount;
    EXPECT_EQ(lastMP()["CurMP"].get<double>(), before) << amount;
    EXPECT_FALSE(lastMP().contains("Type")) << amount;
  }
}

TEST_F(Attrs, HpLossBlockKillRewardAndTheLimit) {
  BHeroAttr& a = monster().attr();
  a.decHP(1975);
  a.setBlockOnce();
  const auto [lost, blocked] = a.decHP(10);
  EXPECT_TRUE(blocked);
  EXPECT_EQ(lost, 4);
  EXPECT_EQ(a.getCurHP(), 21);

  // A killing blow rewards the killer once; a blow on the corpse gives the
  // corpse its energy for being hit but no second reward.
  hero().attr().addAttr(Attr_KillExtEnergyReCover, 30);
  const double mp = hero().attr().getCurMP(), aimp = hero().attr().getCurAIMP();
  a.decHP(500, hero().handle());
  EXPECT_TRUE(monster().isDead());
  EXPECT_EQ(monster().getCurFsmStateName(), STATE_die);
  EXPECT_EQ(hero().attr().getCurMP() - mp, 230);
  EXPECT_EQ(hero().attr().getCurAIMP() - aimp, 230);
  auto beAttacked = [this] {
    int n = 0;
    for (const MsgData& m : sink.of(MSGID_change_mp_NTF)) n += m["PID"] == 0 && m["ID"] == 1 && m["Type"] == MP_CType_BeAttack;
    return n;
  };
  const int hitsBefore = beAttacked();
  a.decHP(500, hero().handle());
  EXPECT_EQ(hero().attr().getCurMP() - mp, 230);
  EXPECT_EQ(beAttacked(), hitsBefore + 1);

  // The limit keeps the HP share, floored.
  BHeroAttr& h = hero().attr();
  h.decHP(500);
  h.decHPLimit(400);
  EXPECT_EQ(h.getMaxHP(), 600);
  EXPECT_EQ(h.getCurHP(), 300);
  // A limit taken to 0 or below has no share: HP 0, nothing divided by it.
  h.decHPLimit(700);
  EXPECT_EQ(h.getCurHP(), 0);
  EXPECT_EQ(BSkillFuncM::getHurtMP(hero(), 50), 1);
}

TEST_F(Attrs, SpeedRatesAndRegeneration) {
  BHeroAttr& a = hero().attr();
  struct Case {
    double lower, rate;
  };
  for (const Case& c : {Case{150, 0.001}, Case{100, 1.0 / 3.0}}) {
    a.addAttr(Attr_MvSpeed, -a.changeAttr(Attr_MvSpeed));  // back to the start of 200
    a.decAttr(Attr_MvSpeed, c.lower);
    EXPECT_NEAR(a.getMoveSpeedRate(), c.rate, 1e-12) << c.lower;
    EXPECT_EQ(sink.of(MSGID_change_speed_rate_NTF).back()["AttrID"], Attr_MvSpeed);
  }
  // No regeneration notice at HPRef 0, nor at full HP; one when HP rises.
  frames(40);
  EXPECT_TRUE(sink.of(MSGID_hpmp_ref_NTF).empty());
  a.addAttr(Attr_HPRef, 25);
  frames(40);
  EXPECT_TRUE(sink.of(MSGID_hpmp_ref_NTF).empty());
  a.decHP(100);
  frames(40);
  ASSERT_FALSE(sink.of(MSGID_hpmp_ref_NTF).empty());
  EXPECT_EQ(sink.of(MSGID_hpmp_ref_NTF)[0]["HPValue"], 25);
}

TEST_F(Attrs, NonNumbersAndNegativesAreRefusedWithTheirLines) {
  orv::test::LogCapture log;
  BHeroAttr& a = hero().attr();
  EXPECT_EQ(a.addHP(std::nan("")), 0);
  EXPECT_EQ(a.decHP(INFINITY).first, 0);
  a.addMP(-5);
  a.decAttr(Attr_PAttack, -1);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"value not number,type:nan", "value not number,type:inf",
                                                    "addMP value < 0", "decAttr value < 0"}));
  EXPECT_EQ(a.getCurHP(), 1000);
  // A negative sum reads 0 unless harmful rises may go below it.
  a.decAttr(Attr_DecHurt, 50);
  EXPECT_EQ(a.getAttr(Attr_DecHurt), 0);
  a.decAttr(Attr_BeExtHurt, 50);
  EXPECT_EQ(a.getAttr(Attr_BeExtHurt), -50);
  EXPECT_EQ(a.getAttr(Attr_MP), 0);
}

TEST_F(Attrs, EnergyFromDamageByRowPosition) {
  struct Case {
    const char* what;
    bool front;
    double maxHP, loss, bonus, mp, aimp;
  };
  const Case cases[] = {
      {"back row, 100 of 2000", false, 2000, 100, 0, 45, 15},
      {"back row with a bonus", false, 2000, 100, 7, 52, 15},
      {"a dodged hit", false, 2000, 0, 0, 1, 0},
      {"front row, 10 percent", true, 1000, 100, 0, 60, 50},
  };
  for (const Case& c : cases) {
    BHero& u = c.front ? hero() : monster();
    u.attr().decAttr(Attr_BeAtkEnergyReCover, u.attr().changeAttr(Attr_BeAtkEnergyReCover));
    u.attr().addAttr(Attr_BeAtkEnergyReCover, c.bonus);
    ASSERT_EQ(u.attr().getMaxHP(), c.maxHP) << c.what;
    EXPECT_EQ(BSkillFuncM::getHurtMP(u, c.loss), c.mp) << c.what;
    EXPECT_EQ(BSkillFuncM::getHurtAIMP(u, c.loss), c.aimp) << c.what;
  }
}

// ---- Formulas ----------------------------------------------------------------

struct Formulas : Attrs {
  BHero& a() { return hero(); }
  BHero& t() { return monster(); }
  void set(BHero& u, int id, double v) {
    const double delta = v - u.attr().baseAttr(id) - u.attr().changeAttr(id);
    if (delta > 0) u.attr().addAttr(id, delta);
    else u.attr().decAttr(id, -delta);
  }
  // The combat sequence, and a copy that runs alongside it.
  Random& rolls() { return ctx().combat; }
};

TEST_F(Formulas, DrawsAndTheirThresholds) {
  // Hit 0 against dodge 1000: the chance floors at 0.25; draws 25 to 99 dodge.
  set(t(), Attr_Dodge, 1000);
  rolls().seed(77);
  Random mirror(77);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(BAttrFunc::isDodge(&a(), t()), mirror.below(100) >= 25);

  // Equal ratings draw nothing.
  set(a(), Attr_Hit, 1000);
  set(a(), Attr_PCrit, 40);
  set(t(), Attr_PDeCrit, 40);
  rolls().seed(5);
  EXPECT_FALSE(BAttrFunc::isDodge(&a(), t()));
  EXPECT_FALSE(BAttrFunc::isCrit(a(), t(), 1));
  Random untouched(5);
  EXPECT_EQ(rolls().raw(), untouched.raw());

  // A target far above the attacker: the chance is the cap, never negative.
  a().mutableData().Lvl = 1;
  t().mutableData().Lvl = 100;
  set(a(), Attr_PCrit, 140);
  EXPECT_EQ(BAttrFunc::critChance(a(), t(), 1), 0.8);
  rolls().seed(9);
  Random crits(9);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(BAttrFunc::isCrit(a(), t(), 1), crits.below(100) <= 80);

  // A heavy-blow difference of 100 has the chance 5 in 100.
  set(a(), Attr_Thump, 100);
  rolls().seed(3);
  Random thumps(3);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(BAttrFunc::isThumpHurt(a(), t()), thumps.below(100) <= 5);
}

TEST_F(Formulas, Values) {
  set(t(), Attr_PArmor, 100);
  set(t(), Attr_MArmor, 100);
  set(a(), Attr_MAttack, 100);
  EXPECT_EQ(BAttrFunc::armourTransfer(&a(), t(), 1), 25);
  EXPECT_EQ(BAttrFunc::armourTransfer(&a(), t(), 2), 20);
  EXPECT_EQ(BAttrFunc::armourTransfer(&a(), t(), 3), 100);
  EXPECT_EQ(BAttrFunc::armourTransfer(nullptr, t(), 1), 0);

  // A crit with crit damage 0 against a reduction of 300 multiplies by 1.2.
  set(a(), Attr_PCrit, 100000);
  set(t(), Attr_DecCritHurt, 300);
  double m = 1;
  for (int i = 0; i < 50 && m == 1; ++i) m = BAttrFunc::critMultiplier(&a(), t(), 1);
  EXPECT_EQ(m, 1.2);
  EXPECT_TRUE(ctx().critHurtFlag);

  // A sum of 0.4 deals 1, or 0 once a prompt was raised for the hit.
  ctx().attackPrompts = PromptList{};
  EXPECT_EQ(BAttrFunc::getHurtByValue(nullptr, 0.4, 0, t(), 1).first, 1);
  ctx().attackPrompts.push(ShowPromptID_BlocKBuf);
  EXPECT_EQ(BAttrFunc::getHurtByValue(nullptr, 0.4, 0, t(), 1).first, 0);
  ctx().attackPrompts = PromptList{};
  // k 0 and flat 0 deal 0, even with extra damage taken.
  set(t(), Attr_BeExtHurt, 40);
  EXPECT_EQ(BAttrFunc::getHurtByValue(&a(), 0, 0, t(), 1).first, 0);
  // A void answers 0 with its prompt; a holy void has none.
  t().buff().cVoidPHurtRef(1);
  EXPECT_EQ(BAttrFunc::getHurtByValue(&a(), 10, 1, t(), 1), (std::pair<double, std::optional<int>>{0, ShowPromptID_VoidPA}));
  t().buff().cVoidAllHurtRef(1);
  EXPECT_EQ(BAttrFunc::getHurtByValue(&a(), 10, 1, t(), 3), (std::pair<double, std::optional<int>>{0, std::nullopt}));
  EXPECT_FALSE(ctx().critHurtFlag);

  // Life steal is capped at a quarter; no rating steals nothing, without NaN.
  set(a(), Attr_VampireLvl, 1000);
  EXPECT_EQ(BAttrFunc::getVampireVlue(&a(), t(), 100, 1), 25);
  set(a(), Attr_VampireLvl, 0);
  set(a(), Attr_PAttack, 0);
  EXPECT_EQ(BAttrFunc::getVampireVlue(&a(), t(), 100, 1), 0);

  // Harmful effects shorten by a fifth-hundredth of the rating, at most 60 %.
  set(t(), Attr_DecNBuff, 150);
  EXPECT_DOUBLE_EQ(BAttrFunc::decNBuffKeepTime(t(), 10), 7);
  set(t(), Attr_DecNBuff, 1000);
  EXPECT_DOUBLE_EQ(BAttrFunc::decNBuffKeepTime(t(), 10), 4);
}

}  // namespace
}  // namespace orv::app::battle

namespace orv::app::battle {
namespace {

struct StartingEnergy : test::UnitBattle {};

TEST_F(StartingEnergy, TheTutorialReplacesStartingEnergyBySideAndBoss) {
  setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
  setup.side1.HeroIf[0].initMPValue = std::array<double, 2>{100, 40};
  setup.side1.HeroIf[0].Artifact = {{Attr_PAttack, 1.25}};
  setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
  setup.side2.HeroIf.push_back(test::unitRecord(10002, 2, 1000, BPos{900, 50}));
  setup.side2.HeroIf.push_back(test::unitRecord(10003, 3, 1000, BPos{900, 250}));
  setup.side2.HeroIf[2].initMPValue = std::array<double, 2>{70, 0};
  setup.entry.guide = BattleGuideValues{true, false, 500, 300, 0};
  setup.entry.bossIdxLst = {10002, 10003};
  ASSERT_TRUE(enter());
  EXPECT_EQ(mine(1).attr().getCurMP(), 500);
  EXPECT_EQ(mine(1).attr().getCurAIMP(), 40);
  EXPECT_EQ(theirs(1).attr().getCurMP(), 300);
  EXPECT_EQ(theirs(2).attr().getCurMP(), 0);   // a boss, and no boss energy set
  EXPECT_EQ(theirs(3).attr().getCurMP(), 70);  // keeps its own
  // A halo the unit casts on itself scales by its artifact's rate, floored.
  EXPECT_EQ(mine(1).attr().addAttr4selfHalo(Attr_PAttack, 33), 41);
  EXPECT_EQ(mine(1).attr().addAttr4selfHalo(Attr_MAttack, 33), 33);
}

}  // namespace
}  // namespace orv::app::battle
