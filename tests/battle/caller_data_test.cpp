// A summon's battle record from its row: the shapes of level at their steps,
// the skill slots its colour opens and its model has rows for, the colour
// rate (and its absence), star growth, the career's conversion and the
// summoning skill's shares of its owner.
#include <gtest/gtest.h>

#include "app/battle/BattleLookups.h"
#include "app/battle/heroext/CallerBattleData.h"
#include "app/props/callerprop.h"
#include "app/props/monstercolorattrprop.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"
#include "battle/SkillRows.h"
#include "support/LogCapture.h"

namespace orv::app::battle::caller {
namespace {

const props::CallerRow& row(int id) {
  const props::CallerRow* r = props::callerprop().getProp(id);
  EXPECT_NE(r, nullptr) << id;
  static const props::CallerRow none;
  return r ? *r : none;
}

props::MonsterColorAttrProp colours(const std::string& rows) {
  auto t = props::MonsterColorAttrProp::load(
      R"({"table": "monstercolorattrprop", "keys": ["Color"], "columns": [{"name": "Color", "type": "int"},
          {"name": "AttrRate", "type": "number"}], "rows": )" + rows + "}",
      "res/props/monstercolorattrprop.json");
  EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.errors.front().describe());
  return t.ok() ? std::move(*t.table) : props::MonsterColorAttrProp{};
}

TEST(CallerBattleData, Row1002AtLevel40WithColour10AndStar1) {
  orv::test::LogCapture log;
  const auto d = getBattleData(CallerTables::shipped(), 1002, 40, 10, 1);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->ID, 1002);
  EXPECT_EQ(d->MonsterID, 1002);
  EXPECT_EQ(d->Lvl, 40);
  EXPECT_EQ(d->Star, 1);
  EXPECT_EQ(d->Color, 10);
  // No star rows for the model: no primary attributes, so HP is the row's 1.
  EXPECT_EQ(d->Attr1, UnitAttr1{});
  EXPECT_EQ(d->Attr2.HP, 1);
  EXPECT_EQ(d->Attr2.PAttack, 50);
  EXPECT_EQ(d->Attr2.AtkSpeed, 70);
  EXPECT_EQ(d->Attr3.Hit, 160);
  EXPECT_EQ(d->Attr3.PDeArmor, 0);
  EXPECT_EQ(d->Attr3.AddHurt, 360);
  // Colour 10 opens slot 1, but model 1002 has no skill text row for it.
  EXPECT_EQ(d->SkillLv, (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(d->MPSkill, (std::vector<int>{0, 0}));
  EXPECT_TRUE(log.errors().empty());
}

TEST(CallerBattleData, ShapesAtTheEdgesOfTheirSteps) {
  struct Case {
    int id;
    double UnitAttr3::*stat;
    const char* shape;
    int level;
    double want;
  };
  const Case cases[] = {
      {1002, &UnitAttr3::Hit, "A", 59, 236},       {1002, &UnitAttr3::Hit, "A", 60, 240},
      {1002, &UnitAttr3::Hit, "A", 74, 352},       {1002, &UnitAttr3::Hit, "A", 75, 360},
      {1006, &UnitAttr3::Dodge, "E", 59, 147.5},   {1006, &UnitAttr3::Dodge, "E", 60, 150},
      {1006, &UnitAttr3::Dodge, "E", 75, 225},     {1006, &UnitAttr3::Dodge, "E", 76, 231.5},
      {1002, &UnitAttr3::PDeArmor, "B", 54, 0},    {1002, &UnitAttr3::PDeArmor, "B", 55, 180},
      {1002, &UnitAttr3::PDeArmor, "B", 75, 380},  {1006, &UnitAttr3::AddHurt, "L", 54, 0.21 * 54 * 54 + 0.2 * 54 + 2},
      {1006, &UnitAttr3::AddHurt, "L", 55, 538},   {1019, &UnitAttr3::AddHurt, "O", 56, 135},
      {1006, &UnitAttr3::CritV, "I", 55, 200},     {1006, &UnitAttr3::VampireLvl, "H", 1, 0},
  };
  for (const Case& c : cases) {
    const auto d = getBattleData(CallerTables::shipped(), c.id, c.level, 10, 1);
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ((d->Attr3).*c.stat, c.want) << c.id << " shape " << c.shape << " level " << c.level;
  }
}

TEST(CallerBattleData, ColourOpensSkillSlotsByItsTens) {
  const std::pair<int, std::array<int, 4>> cases[] = {
      {-10, {0, 0, 0, 0}}, {0, {0, 0, 0, 0}},   {9, {0, 0, 0, 0}},   {10, {7, 0, 0, 0}},  {19, {7, 0, 0, 0}},
      {20, {7, 7, 0, 0}},  {35, {7, 7, 7, 0}},  {40, {7, 7, 7, 7}},  {50, {7, 7, 7, 7}},  {99, {7, 7, 7, 7}},
  };
  for (const auto& [colour, want] : cases) EXPECT_EQ(getSkillLv(colour, 7), want) << "colour " << colour;
}

TEST(CallerBattleData, ManualAndAutomaticSkillsAreTheFirstTwoActiveSlotsWithRows) {
  static props::SkillRow active, passive;
  active.IsPassive = 0;
  passive.IsPassive = 1;
  struct Case {
    std::array<const props::SkillRow*, 4> rows;
    std::array<int, 4> levels, wantLevels;
    std::array<int, 2> want;
  };
  const Case cases[] = {
      // A slot without a row is switched off; a passive one stays but is never picked.
      {{&active, &passive, nullptr, &active}, {5, 5, 5, 5}, {5, 5, 0, 5}, {1, 4}},
      // The search stops at the second active slot: slot 3 keeps its level.
      {{&active, &active, nullptr, nullptr}, {5, 5, 5, 5}, {5, 5, 5, 5}, {1, 2}},
      // A closed slot is not looked at.
      {{nullptr, &active, &active, &active}, {0, 3, 3, 0}, {0, 3, 3, 0}, {2, 3}},
      {{&passive, nullptr, nullptr, nullptr}, {5, 5, 0, 0}, {5, 0, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    CallerTables t;
    t.skillText = [&c](int model, int slot) { return model == 1006 ? c.rows[static_cast<std::size_t>(slot - 1)] : nullptr; };
    std::array<int, 4> levels = c.levels;
    EXPECT_EQ(getMPSkill(t, row(1006), levels), c.want);
    EXPECT_EQ(levels, c.wantLevels);
  }
}

TEST(CallerBattleData, ColourRateScalesHpAttacksAndArmoursAndAMissingColourIsRateOne) {
  CallerTables t = CallerTables::shipped();
  const props::MonsterColorAttrProp fixture = colours("[[10, 1], [20, 2.5]]");
  t.colours = &fixture;
  orv::test::LogCapture log;
  const auto at20 = getBattleData(t, 1007, 10, 20, 1);
  ASSERT_TRUE(at20);
  EXPECT_EQ(at20->Attr2, (UnitAttr2{625, 12.5, 12.5, 25, 25, 180, 80}));
  EXPECT_TRUE(log.errors().empty());

  for (int colour : {35, 50}) {
    log.clear();
    const auto d = getBattleData(t, 1007, 10, colour, 1);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Attr2, (UnitAttr2{250, 5, 5, 10, 10, 180, 80})) << colour;
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("color:" + std::to_string(colour) + " monstercolorattrprop not cfg!"), std::string::npos)
        << log.errors()[0];
  }
}

TEST(CallerBattleData, StarGrowthOfTheModelTimesTheLevel) {
  // Summon models have no star rows; a model that has them (hero 7) grows by
  // the sum of its rows up to the star, and no star past the last row adds.
  props::CallerRow r = row(1002);
  r.ModelID = 7;
  const CallerTables t = CallerTables::shipped();
  EXPECT_EQ(getAttr1(t, r, 10, 0), UnitAttr1{});
  const UnitAttr1 one = getAttr1(t, r, 10, 1);
  EXPECT_DOUBLE_EQ(one.Forza, 17);
  EXPECT_DOUBLE_EQ(one.Agility, 31);
  EXPECT_DOUBLE_EQ(one.Wit, 13.6);
  const UnitAttr1 two = getAttr1(t, r, 10, 2);
  EXPECT_DOUBLE_EQ(two.Forza, (1.7 + 0.85) * 10);
  EXPECT_EQ(getAttr1(t, r, 10, 10), getAttr1(t, r, 10, 1000000000));
}

TEST(CallerBattleData, ConversionByCareerAndDamageKindWithTheCareerBonus) {
  // Row 1002: career 3 (agility), physical. Forza 10, Wit 20, Agility 30.
  const CallerTables t = CallerTables::shipped();
  const UnitAttr1 attr1{10, 20, 30};
  const CallerAttr2 a = getAttr2(t, row(1002), attr1, 40, 10);
  EXPECT_DOUBLE_EQ(a.attr.HP, 1 + 18 * 10);
  EXPECT_DOUBLE_EQ(a.attr.PAttack, 50 + 0.3 * 10 + (0.4 + 0.8) * 30);
  EXPECT_DOUBLE_EQ(a.attr.MAttack, 0);
  EXPECT_DOUBLE_EQ(a.attr.PArmor, 0.7 * 10);
  EXPECT_DOUBLE_EQ(a.attr.MArmor, 0.7 * 20);
  EXPECT_DOUBLE_EQ(a.PCrit, (0.25 + 0.05) * 30);
  // The crit chance takes no colour rate.
  CallerTables doubled = t;
  const props::MonsterColorAttrProp fixture = colours("[[10, 2]]");
  doubled.colours = &fixture;
  const CallerAttr2 b = getAttr2(doubled, row(1002), attr1, 40, 10);
  EXPECT_DOUBLE_EQ(b.attr.HP, 2 * a.attr.HP);
  EXPECT_DOUBLE_EQ(b.attr.PAttack, 2 * a.attr.PAttack);
  EXPECT_DOUBLE_EQ(b.PCrit, a.PCrit);
}

TEST(CallerBattleData, TheSkillsSharesOfTheOwnerComeAfterTheRate) {
  test::SkillRows rows;
  rows.add(10500, 4,
           {{"CallerAddAddOwnerHP", "return 3000 + 150 * level"},
            {"CallerAddOwnerPAttack", "return 40 + owner * level / 360 + owner * 0.2"},
            {"CallerAddOwnerMAttack", 9},
            {"CallerAddOwnerPArmor", "if level > 100 then return 1 end"},
            {"CallerAddOwnerMArmor", "return owner * 0.5"}});
  auto skills = props::SkillDataProp::load(rows.json()["skilldataprop"].dump(), "res/props/skilldataprop.json");
  ASSERT_TRUE(skills.ok()) << skills.errors.front().describe();
  CallerTables t = CallerTables::shipped();
  const props::MonsterColorAttrProp fixture = colours("[[20, 2]]");
  t.colours = &fixture;
  OwnerShares owner;
  owner.skillLevel = 30;
  owner.skillRow = skills.table->getProp(10500, 4);
  owner.ownerAttr2 = UnitAttr2{5000, 1800, 900, 300, 200, 100, 60};
  orv::test::LogCapture log;
  // Row 1016 has no HP of its own: all of it is the skill's share.
  const auto d = getBattleData(t, 1016, 30, 20, 1, owner);
  ASSERT_TRUE(d);
  EXPECT_DOUBLE_EQ(d->Attr2.HP, 3000 + 150 * 30);
  EXPECT_DOUBLE_EQ(d->Attr2.PAttack, 0 * 2 + 40 + 1800.0 * 30 / 360 + 1800 * 0.2);
  EXPECT_DOUBLE_EQ(d->Attr2.MAttack, 0 * 2 + 9);
  // A share that gives no number adds nothing, logged; the others still add.
  EXPECT_DOUBLE_EQ(d->Attr2.PArmor, 10 * 2);
  EXPECT_DOUBLE_EQ(d->Attr2.MArmor, 10 * 2 + 200 * 0.5);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("CallerAddOwnerPArmor"), std::string::npos);
}

TEST(CallerBattleData, AMissingRowBuildsNothingAndAbsentInputsTakeTheirDefaults) {
  orv::test::LogCapture log;
  EXPECT_FALSE(getBattleData(CallerTables::shipped(), 1005, 40, 10, 1));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("caller:1005 not cfg"), std::string::npos);
  EXPECT_FALSE(getBattleData(CallerTables{}, 1002, 40, 10, 1));

  const auto d = getBattleData(CallerTables::shipped(), 1018, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->ID, 10039);
  EXPECT_EQ(d->MonsterID, 1018);
  EXPECT_EQ(d->Lvl, 1);
  EXPECT_EQ(d->Color, 10);
  EXPECT_EQ(d->Star, 1);
  // Row 1018's speeds are formulas.
  EXPECT_EQ(d->Attr2.MvSpeed, 150);
  EXPECT_EQ(d->Attr2.AtkSpeed, 65);
}

TEST(CallerBattleData, BattleUnitsFindTheirSummonRow) {
  const BattleLookups rows = BattleLookups::shipped();
  const auto own = rows.summonRow(1002);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->ModelID, 1002);
  EXPECT_EQ(own->PosType, 0);
  EXPECT_FALSE(own->InitHateValue);
  EXPECT_EQ(rows.summonRow(1008)->ModelID, 10022);
  EXPECT_FALSE(rows.summonRow(1005));
}

// The shipped rows of summons 1006 (an active skill and a self halo) and
// 1003 (a triggered passive only) decide which slots fight and which are
// energy skills.
TEST(CallerBattleData, TheShippedSkillRowsPickLevelsAndEnergySkills) {
  const CallerTables t = CallerTables::shipped();
  struct Case {
    int summon, colour;
    std::array<double, 4> levels;
    int manual, automatic;
  };
  const Case cases[] = {
      {1006, 19, {12, 0, 0, 0}, 1, 0},
      {1006, 20, {12, 12, 0, 0}, 1, 0},  // the halo joins at 20, never as an energy skill
      {1003, 40, {12, 0, 0, 0}, 0, 0},   // no rows for slots 2 to 4; slot 1 is a passive
  };
  for (const Case& c : cases) {
    const auto d = getBattleData(t, c.summon, 12, c.colour, 1);
    ASSERT_TRUE(d) << c.summon;
    EXPECT_EQ(d->SkillLv, c.levels) << c.summon << " at colour " << c.colour;
    EXPECT_EQ(d->mpSkill(0), c.manual) << c.summon << " at colour " << c.colour;
    EXPECT_EQ(d->mpSkill(1), c.automatic) << c.summon << " at colour " << c.colour;
  }
}

}  // namespace
}  // namespace orv::app::battle::caller
