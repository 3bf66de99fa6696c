// A monster's battle record from its row: the model it fights as, the star
// growth of that model, the conversion of its career and damage type, the
// colour rate, the skill slots its colour opens and its model has rows for,
// the energy skills, the defaults and the refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/ClientConstants.h"
#include "app/props/attr1to2prop.h"
#include "app/props/heroprop.h"
#include "app/props/herostarprop.h"
#include "app/props/monstercolorattrprop.h"
#include "app/props/monsterprop.h"
#include "battle/UnitBattle.h"
#include "support/LogCapture.h"

namespace orv::app::battle::monster {
namespace {

const props::MonsterRow& monsterRow(int id) {
  const props::MonsterRow* r = props::monsterprop().getProp(id);
  EXPECT_NE(r, nullptr) << id;
  static const props::MonsterRow none;
  return r ? *r : none;
}

double formulaAt(const props::LevelFormula& f, int level) { return f.at(level).value_or(-1); }

UnitBattleData built(int id, std::optional<int> level = std::nullopt, std::optional<int> colour = std::nullopt,
                     std::optional<int> star = std::nullopt) {
  auto d = getBattleData(id, level, colour, star);
  EXPECT_TRUE(d) << id;
  return d.value_or(UnitBattleData{});
}

TEST(MonsterBattleData, TheRecordFightsAsTheRowsModelUnderTheRowsKey) {
  struct Case {
    int id, model;
  };
  for (const Case& c : {Case{10001, 10001}, Case{10027, 2}, Case{10028, 10021}, Case{11006, 1006}, Case{13006, 1006},
                        Case{12030, 10030}, Case{14022, 10022}, Case{10500, 10500}}) {
    const UnitBattleData d = built(c.id, 30, 20, 2);
    EXPECT_EQ(d.ID, c.model) << c.id;
    EXPECT_EQ(d.MonsterID, c.id) << c.id;
    EXPECT_EQ(std::make_tuple(d.Lvl, d.Color, d.Star), std::make_tuple(30, 20, 2)) << c.id;
  }
}

TEST(MonsterBattleData, TheEscortCartAtLevel60AndColour30) {
  orv::test::LogCapture log;
  const UnitBattleData cart = built(10026, 60, 30, 1);
  const double rate = props::monstercolorattrprop().attrRate(30);
  // The cart's model has no star rows: HP is its formula, 320 a level.
  EXPECT_EQ(cart.Attr1, UnitAttr1{});
  EXPECT_DOUBLE_EQ(cart.Attr2.HP, 19200 * rate);
  EXPECT_EQ(cart.Attr2.PAttack, 0);
  EXPECT_EQ(cart.Attr2.MAttack, 0);
  EXPECT_EQ(cart.Attr2.MvSpeed, 0);
  EXPECT_EQ(cart.Attr2.AtkSpeed, 0);
  // Colour 30 opens three slots; the model has no row for any of them.
  EXPECT_EQ(cart.SkillLv, (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(cart.MPSkill, (std::vector<int>{0, 0}));
  EXPECT_TRUE(log.errors().empty());
}

TEST(MonsterBattleData, SkillSlotsByColourAndEnergySkillsByTheModelsRows) {
  struct Case {
    int id, colour;
    std::array<double, 4> levels;  // in units of the level
    std::vector<int> mp;
  };
  const Case cases[] = {
      // Model 1006: an active skill 1 and a self halo at 2, nothing at 3 and 4.
      {11006, 10, {1, 0, 0, 0}, {1, 0}},
      {11006, 40, {1, 1, 0, 0}, {1, 0}},
      {13006, 20, {1, 1, 0, 0}, {1, 0}},
      // Model 10021: both skills passive, so no energy skill.
      {10021, 20, {1, 1, 0, 0}, {0, 0}},
      {10028, 40, {1, 1, 0, 0}, {0, 0}},
      // Model 10023: an active skill 1 and a passive skill 2.
      {10023, 20, {1, 1, 0, 0}, {1, 0}},
      // Hero 2's model: skills 1 and 3 active, 2 and 4 passive.
      {10027, 20, {1, 1, 0, 0}, {1, 0}},
      {10027, 30, {1, 1, 1, 0}, {1, 3}},
      {10027, 40, {1, 1, 1, 1}, {1, 3}},
      // A passive normal attack and skill 1: no energy skill at any colour.
      {10009, 40, {1, 0, 0, 0}, {0, 0}},
      // The world boss's five rows: an active skill 1, passives 2 to 4.
      {10500, 40, {1, 1, 1, 1}, {1, 0}},
      // An elite and a second copy cast their base's skills.
      {12002, 30, {1, 0, 0, 0}, {1, 0}},
      {14002, 9, {0, 0, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    const int level = 37;
    const UnitBattleData d = built(c.id, level, c.colour);
    std::array<double, 4> want{};
    for (std::size_t i = 0; i < 4; ++i) want[i] = c.levels[i] * level;
    EXPECT_EQ(d.SkillLv, want) << c.id << " at " << c.colour;
    EXPECT_EQ(d.MPSkill, c.mp) << c.id << " at " << c.colour;
  }
  // The slots a colour opens, before the model's rows are asked.
  const struct {
    int colour, slots;
  } slots[] = {{9, 0}, {10, 1}, {20, 2}, {21, 2}, {30, 3}, {32, 3}, {40, 4}, {50, 4}, {0, 0}, {-10, 0}};
  for (const auto& s : slots) {
    const std::array<int, 4> lv = getSkillLv(monsterRow(10001), s.colour, 5);
    EXPECT_EQ(std::count(lv.begin(), lv.end(), 5), s.slots) << s.colour;
    EXPECT_EQ(std::count(lv.begin(), lv.end(), 0), 4 - s.slots) << s.colour;
  }
}

TEST(MonsterBattleData, DefaultsAreLevel1Colour10Star1AndANegativeLevelIsTakenAs1) {
  orv::test::LogCapture log;
  const UnitBattleData d = built(10030);
  EXPECT_EQ(std::make_tuple(d.Lvl, d.Color, d.Star), std::make_tuple(1, 10, 1));
  EXPECT_EQ(d.SkillLv, (std::array<double, 4>{1, 0, 0, 0}));
  EXPECT_TRUE(log.errors().empty());
  for (int low : {-1, -7}) {
    log.clear();
    const UnitBattleData at = built(10030, low);
    EXPECT_EQ(at.Lvl, 1) << low;
    EXPECT_EQ(at.Attr2, d.Attr2) << low;
    ASSERT_EQ(log.errors().size(), 1u) << low;
    EXPECT_NE(log.errors()[0].find("monster:10030"), std::string::npos) << log.errors()[0];
  }
}

TEST(MonsterBattleData, AnIdWithoutARowGivesNothingWithItsLine) {
  for (int id : {10029, 10000, 12026, 14050, 99999, 0, -1}) {
    orv::test::LogCapture log;
    EXPECT_FALSE(getBattleData(id, 10, 10, 1)) << id;
    ASSERT_EQ(log.errors().size(), 1u) << id;
    EXPECT_NE(log.errors()[0].find("monster:" + std::to_string(id) + " not cfg"), std::string::npos) << log.errors()[0];
  }
  // A builder without a monster table names no monster either.
  orv::test::LogCapture log;
  EXPECT_FALSE(getBattleData(MonsterTables{}, 10001, 1, 10, 1));
  EXPECT_TRUE(log.contains("monster:10001 not cfg"));
}

// The record against the row's formulas, the model's star rows, the
// conversion table and the colour rate, computed here from those tables.
TEST(MonsterBattleData, StatisticsAreTheFormulasPlusStarConversionTimesTheColourRate) {
  struct Case {
    int id, level, colour, star;
  };
  const Case cases[] = {{10027, 60, 30, 3}, {10027, 1, 10, 0}, {10030, 75, 40, 1}, {10042, 100, 50, 5},
                        {12041, 54, 21, 2}, {10500, 100, 10, 1}, {14001, 1, 10, 1}, {11006, 200, 44, 10}};
  const auto* stars = &props::herostarprop();
  const auto* conversion = &props::attr1to2prop();
  for (const Case& c : cases) {
    const props::MonsterRow& r = monsterRow(c.id);
    const UnitBattleData d = built(c.id, c.level, c.colour, c.star);
    UnitAttr1 a1;
    for (int s = 1; s <= c.star; ++s)
      if (const props::HeroStarRow* step = stars->getProp(r.ModelID, s)) {
        a1.Forza += step->UpForza * c.level;
        a1.Agility += step->UpAgility * c.level;
        a1.Wit += step->UpWit * c.level;
      }
    EXPECT_NEAR(d.Attr1.Forza, a1.Forza, 1e-9) << c.id;
    EXPECT_NEAR(d.Attr1.Agility, a1.Agility, 1e-9) << c.id;
    EXPECT_NEAR(d.Attr1.Wit, a1.Wit, 1e-9) << c.id;
    auto converted = [&](double props::Attr1to2Row::*gain) {
      double sum = 0;
      const std::pair<int, double> primaries[] = {{Attr_Forza, a1.Forza}, {Attr_Agility, a1.Agility}, {Attr_Wit, a1.Wit}};
      for (const auto& [attr, amount] : primaries)
        if (auto per = conversion->getPropByCareerID(r.CareerID, attr, r.MPType)) sum += (*per).*gain * amount;
      return sum;
    };
    const double rate = props::monstercolorattrprop().attrRate(c.colour);
    using G = props::Attr1to2Row;
    EXPECT_NEAR(d.Attr2.HP, (formulaAt(r.HP, c.level) + converted(&G::HP)) * rate, 1e-6) << c.id;
    EXPECT_NEAR(d.Attr2.PAttack, (formulaAt(r.PAttack, c.level) + converted(&G::PAttack)) * rate, 1e-6) << c.id;
    EXPECT_NEAR(d.Attr2.MAttack, (formulaAt(r.MAttack, c.level) + converted(&G::MAttack)) * rate, 1e-6) << c.id;
    EXPECT_NEAR(d.Attr2.PArmor, (formulaAt(r.PArmor, c.level) + converted(&G::PArmor)) * rate, 1e-6) << c.id;
    EXPECT_NEAR(d.Attr2.MArmor, (formulaAt(r.MArmor, c.level) + converted(&G::MArmor)) * rate, 1e-6) << c.id;
    // The crit takes the conversion but not the rate; the speeds neither.
    EXPECT_NEAR(d.Attr3.PCrit, formulaAt(r.PCrit, c.level) + converted(&G::PCrit), 1e-6) << c.id;
    EXPECT_EQ(d.Attr2.MvSpeed, r.MvSpeed) << c.id;
    EXPECT_EQ(d.Attr2.AtkSpeed, r.AtkSpeed) << c.id;
    // The third group is the row's, with nothing a monster never has.
    EXPECT_EQ(d.Attr3.Hit, formulaAt(r.Hit, c.level)) << c.id;
    EXPECT_EQ(d.Attr3.MDeCrit, formulaAt(r.MDeCrit, c.level)) << c.id;
    EXPECT_EQ(d.Attr3.AddHurt, formulaAt(r.AddHurt, c.level)) << c.id;
    EXPECT_EQ(d.Attr3.HPRef, formulaAt(r.HPRef, c.level)) << c.id;
    for (double UnitAttr3::*never : {&UnitAttr3::BeCureE, &UnitAttr3::KillHPRegen, &UnitAttr3::KillExtEnergyReCover,
                                     &UnitAttr3::AtkExtEnergyReCover, &UnitAttr3::BeAtkEnergyReCover,
                                     &UnitAttr3::DecNBuff, &UnitAttr3::ActionVReCover, &UnitAttr3::ForMonsterHurt,
                                     &UnitAttr3::ExtRtAck})
      EXPECT_EQ(d.Attr3.*never, 0) << c.id;
  }
  // The trial boss gains hero 2's star growth; a star of 0 gives none.
  EXPECT_GT(built(10027, 60, 30, 3).Attr1.Forza, 0);
  EXPECT_EQ(built(10027, 60, 30, 0).Attr1, UnitAttr1{});
  // A negative star is a caller's fault and takes the default star 1.
  EXPECT_EQ(built(10027, 60, 30, -2).Attr1, built(10027, 60, 30, 1).Attr1);
}

TEST(MonsterBattleData, TheWorldBossGrowsHalfAMillionHpALevelAtTheExtremes) {
  EXPECT_DOUBLE_EQ(built(10500, 1).Attr2.HP, 1500000);
  EXPECT_DOUBLE_EQ(built(10500, 2).Attr2.HP, 2000000);
  EXPECT_DOUBLE_EQ(built(10500, 1000).Attr2.HP, 1000000 + 500000.0 * 1000);
  EXPECT_DOUBLE_EQ(built(10500, 1).Attr3.PDeArmor, 88);
  EXPECT_DOUBLE_EQ(built(10500, 1).Attr3.MDeArmor, 0);
}

TEST(MonsterBattleData, ASecondCopyDiffersFromItsBaseOnlyInItsSixColumns) {
  for (int level : {1, 54, 55, 60, 75, 100}) {
    UnitBattleData copy = built(14001, level, 30, 2);
    const UnitBattleData base = built(10001, level, 30, 2);
    EXPECT_EQ(copy.ID, base.ID);
    EXPECT_LT(copy.Attr2.PArmor, base.Attr2.PArmor) << level;
    EXPECT_LT(copy.Attr2.MArmor, base.Attr2.MArmor) << level;
    EXPECT_LT(copy.Attr3.Dodge, base.Attr3.Dodge) << level;
    EXPECT_LT(copy.Attr3.PDeCrit, base.Attr3.PDeCrit) << level;
    EXPECT_NE(copy.Attr3.AddHurt, base.Attr3.AddHurt) << level;
    copy.MonsterID = base.MonsterID;
    copy.Attr2.PArmor = base.Attr2.PArmor;
    copy.Attr2.MArmor = base.Attr2.MArmor;
    copy.Attr3.Dodge = base.Attr3.Dodge;
    copy.Attr3.PDeCrit = base.Attr3.PDeCrit;
    copy.Attr3.MDeCrit = base.Attr3.MDeCrit;
    copy.Attr3.AddHurt = base.Attr3.AddHurt;
    EXPECT_EQ(copy, base) << level;
  }
}

TEST(MonsterBattleData, SpeedsSetTheAttackCooldownAndMovement) {
  // A new attack at most every 0.3 + 100 / AtkSpeed seconds.
  const UnitBattleData seer = built(10042, 40);
  EXPECT_EQ(seer.Attr2.AtkSpeed, 25);
  EXPECT_DOUBLE_EQ(0.3 + 100 / seer.Attr2.AtkSpeed, 4.3);
  EXPECT_EQ(seer.Attr2.MvSpeed, 165);
  const UnitBattleData cart = built(10026, 40);
  EXPECT_EQ(cart.Attr2.AtkSpeed, 0);
  EXPECT_EQ(cart.Attr2.MvSpeed, 0);
}

// In battle: a unit fielded on a summon's model takes that model's summon
// row, a unit on a hero's model the hero's, and no monster row brings a
// starting hate, so enemies start at the default towards each.
struct MonsterUnits : test::UnitBattle {
  MonsterUnits() {
    setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
    int fmtIdx = 0;
    for (int id : {11006, 13006, 10027, 10028, 12030}) {
      UnitBattleData d = built(id, 20, 20, 1);
      d.FmtIdx = ++fmtIdx;
      d.Pos = BPos{700.0 + 40 * fmtIdx, 150};
      setup.side2.HeroIf.push_back(std::move(d));
    }
  }
};

TEST_F(MonsterUnits, FindTheirModelsRowsAndStartAtTheDefaultHate) {
  orv::test::LogCapture log;
  ASSERT_TRUE(enter());
  frames(2);
  for (const std::string& line : log.errors()) EXPECT_EQ(line.find("not cfg"), std::string::npos) << line;
  for (int fmtIdx : {1, 2, 4, 5}) EXPECT_EQ(theirs(fmtIdx).defaultHateValue(), BHero::kDefaultHate) << fmtIdx;
  // The trial boss takes hero 2's own row, hate included.
  EXPECT_EQ(theirs(3).defaultHateValue(), props::heroprop().getProp(2)->InitHateValue);
  EXPECT_EQ(theirs(1).getHID(), 1006);
  EXPECT_EQ(theirs(1).getMonsterID(), 11006);
  EXPECT_TRUE(theirs(3).isHero());  // the trial boss fights as hero 2
  EXPECT_TRUE(theirs(5).isMonster());
  EXPECT_FALSE(theirs(1).isMonster());
}

}  // namespace
}  // namespace orv::app::battle::monster
