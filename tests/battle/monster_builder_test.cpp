// The monster builder walked step by step: the defaults of absent arguments
// (and only of absent ones), the star growth of the row's model, the
// conversion before the colour rate and the crit without it, the tertiary
// curves, the slots a colour opens and the ascending walk for the energy
// skills, a new record every call, and the refusals.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "app/battle/BFunc.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/ClientConstants.h"
#include "app/props/attr1to2prop.h"
#include "app/props/heroprop.h"
#include "app/props/herostarprop.h"
#include "app/props/monstercolorattrprop.h"
#include "app/props/monsterprop.h"
#include "app/props/skillprop.h"
#include "battle/UnitBattle.h"
#include "support/LogCapture.h"

namespace orv::app::battle::monster {
namespace {

using Cell = std::variant<int, double, std::string>;

// A monster row of the table's 32 columns: every statistic 0 unless given.
nlohmann::json rowOf(int id, int model, std::map<std::string, Cell> given) {
  nlohmann::json row = nlohmann::json::array();
  std::map<std::string, Cell> plain = {{"AtkSpeed", 60}, {"CareerID", 1}, {"Desc_CN", std::string("测试")},
                                       {"Desc_EN", std::string("A test row.")}, {"ID", id}, {"MPType", 1},
                                       {"ModelID", model}, {"MvSpeed", 120}, {"Name_CN", std::string("测试")},
                                       {"Name_EN", std::string("Test")}};
  for (auto& [k, v] : given) plain[k] = v;
  auto cell = [](const Cell& c) -> nlohmann::json {
    if (const int* i = std::get_if<int>(&c)) return *i;
    if (const double* d = std::get_if<double>(&c)) return *d;
    return std::get<std::string>(c);
  };
  for (const char* name : {"AtkSpeed", "CareerID", "Desc_CN", "Desc_EN", "ID", "MPType", "ModelID", "MvSpeed",
                           "Name_CN", "Name_EN"})
    row.push_back(cell(plain[name]));
  for (const char* stat : props::MonsterProp::kStatisticNames) {
    auto it = plain.find(stat);
    row.push_back(it == plain.end() ? nlohmann::json(0) : cell(it->second));
  }
  return row;
}

props::MonsterProp monsterTable(const nlohmann::json& rows) {
  nlohmann::json doc = {{"table", "monsterprop"}, {"keys", {"ID"}}, {"rows", rows}};
  nlohmann::json columns = nlohmann::json::array();
  for (const char* name : {"AtkSpeed", "CareerID"}) columns.push_back({{"name", name}, {"type", "int"}});
  for (const char* name : {"Desc_CN", "Desc_EN"}) columns.push_back({{"name", name}, {"type", "text"}});
  for (const char* name : {"ID", "MPType", "ModelID", "MvSpeed"}) columns.push_back({{"name", name}, {"type", "int"}});
  for (const char* name : {"Name_CN", "Name_EN"}) columns.push_back({{"name", name}, {"type", "text"}});
  for (const char* stat : props::MonsterProp::kStatisticNames)
    columns.push_back({{"name", stat}, {"type", "level"}, {"arg", "L"}});
  doc["columns"] = columns;
  auto t = props::MonsterProp::load(doc.dump(), "res/props/monsterprop.json");
  EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.errors.front().describe());
  return t.ok() ? std::move(*t.table) : props::MonsterProp{};
}

props::MonsterColorAttrProp colourTable() {
  auto t = props::MonsterColorAttrProp::load(
      R"({"table": "monstercolorattrprop", "keys": ["Color"], "columns": [{"name": "Color", "type": "int"},
          {"name": "AttrRate", "type": "number"}], "rows": [[10, 1], [20, 1.1], [40, 1.5], [50, 1.9]]})",
      "res/props/monstercolorattrprop.json");
  EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.errors.front().describe());
  return t.ok() ? std::move(*t.table) : props::MonsterColorAttrProp{};
}

// The shipped rows with a colour table of the test's own (its colour lines
// start afresh) and skill texts of the test's own for the models asked about.
struct Builder {
  props::MonsterColorAttrProp colours = colourTable();
  // Skill texts by model: all four slots active unless a test says otherwise.
  std::map<std::pair<int, int>, props::SkillRow> texts;
  MonsterTables t;

  Builder() {
    t = MonsterTables::shipped();
    t.colours = &colours;
    for (int model : {10039, 5})
      for (int slot = 1; slot <= 4; ++slot) texts[{model, slot}] = skill(0);
    t.skillText = [this](int model, int slot) -> const props::SkillRow* {
      auto it = texts.find({model, slot});
      return it == texts.end() ? nullptr : &it->second;
    };
  }
  static props::SkillRow skill(int isPassive) {
    props::SkillRow r;
    r.IsPassive = isPassive;
    return r;
  }
  UnitBattleData built(int id, std::optional<int> level = std::nullopt, std::optional<int> colour = std::nullopt,
                       std::optional<int> star = std::nullopt) const {
    auto d = getBattleData(t, id, level, colour, star);
    EXPECT_TRUE(d) << id;
    return d.value_or(UnitBattleData{});
  }
  static const props::MonsterRow& row(int id) {
    const props::MonsterRow* r = props::monsterprop().getProp(id);
    EXPECT_NE(r, nullptr) << id;
    static const props::MonsterRow none;
    return r ? *r : none;
  }
};

struct MonsterBuilder : ::testing::Test, Builder {};

TEST_F(MonsterBuilder, OnlyAbsentArgumentsTakeLevel1Colour10AndStar1) {
  orv::test::LogCapture log;
  const UnitBattleData d = built(14039);
  EXPECT_EQ(std::make_tuple(d.Lvl, d.Color, d.Star), std::make_tuple(1, 10, 1));
  EXPECT_EQ(d.SkillLv, (std::array<double, 4>{1, 0, 0, 0}));
  EXPECT_EQ(d.MPSkill, (std::vector<int>{1, 0}));
  // An explicit 0 is kept: a level-0 unit opens no slot and has no energy skill.
  const UnitBattleData zero = built(14039, 0, 40, 0);
  EXPECT_EQ(std::make_tuple(zero.Lvl, zero.Color, zero.Star), std::make_tuple(0, 40, 0));
  EXPECT_EQ(zero.SkillLv, (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(zero.MPSkill, (std::vector<int>{0, 0}));
  EXPECT_DOUBLE_EQ(zero.Attr2.HP, 450 * 1.5);
  EXPECT_TRUE(log.errors().empty());
  // Colour 0 opens nothing either (and has no rate row: rate 1, logged).
  EXPECT_EQ(built(14039, 30, 0).SkillLv, (std::array<double, 4>{0, 0, 0, 0}));

  struct Case {
    int colour, slots;
  };
  for (const Case& c : {Case{9, 0}, Case{10, 1}, Case{19, 1}, Case{25, 2}, Case{39, 3}, Case{40, 4}, Case{50, 4}}) {
    const UnitBattleData at = built(14039, 30, c.colour);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at.SkillLv[i], i < c.slots ? 30 : 0) << c.colour << " slot " << i + 1;
  }
}

TEST_F(MonsterBuilder, ANegativeArgumentIsLoggedOnceAndTakesItsDefault) {
  struct Case {
    std::optional<int> level, colour, star;
    const char* named;
  };
  const UnitBattleData plain = built(20005, 1, 10, 1);
  for (const Case& c : {Case{-1, 10, 1, "level -1"}, Case{1, -10, 1, "colour -10"}, Case{1, 10, -3, "star -3"},
                        Case{-2147483647 - 1, 10, 1, "level -2147483648"}}) {
    orv::test::LogCapture log;
    const UnitBattleData d = built(20005, c.level, c.colour, c.star);
    EXPECT_EQ(d, plain) << c.named;
    ASSERT_EQ(log.errors().size(), 1u) << c.named;
    EXPECT_NE(log.errors()[0].find("monster:20005"), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find(c.named), std::string::npos) << log.errors()[0];
  }
}

TEST_F(MonsterBuilder, ACopyOfAModelWithoutStarRowsAtAColourWithoutARateRow) {
  orv::test::LogCapture log;
  const UnitBattleData d = built(14039, 60, 25, 5);
  EXPECT_EQ(d.ID, 10039);
  EXPECT_EQ(d.MonsterID, 14039);
  EXPECT_EQ(d.Attr1, UnitAttr1{});
  EXPECT_EQ(d.Attr2.HP, 8850);  // 450 + 70 x 60 x 2, rate 1
  EXPECT_DOUBLE_EQ(d.Attr2.PAttack, 90 + 8.5 * 60 * 1.6);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("color:25 monstercolorattrprop not cfg!"), std::string::npos) << log.errors()[0];
  // The line comes once per colour, not once per unit of a wave.
  log.clear();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(built(14039, 60, 25).Attr2.HP, 8850);
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(built(14039, 60, 35).Attr2.HP, 8850);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("color:35 monstercolorattrprop not cfg!"), std::string::npos) << log.errors()[0];
}

// A hero fought as a monster grows by its hero's star rows; the conversion
// goes in before the colour rate, the crit takes the conversion only.
TEST_F(MonsterBuilder, AHeroFoughtAsAMonsterTakesItsHerosGrowthAndTheConversionBeforeTheRate) {
  const UnitBattleData d = built(20005, 60, 40, 3);
  EXPECT_EQ(d.ID, 5);
  EXPECT_EQ(d.MonsterID, 20005);
  UnitAttr1 sums;
  for (int s = 1; s <= 3; ++s) {
    const props::HeroStarRow* step = props::herostarprop().getProp(5, s);
    ASSERT_NE(step, nullptr) << s;
    sums.Forza += step->UpForza;
    sums.Agility += step->UpAgility;
    sums.Wit += step->UpWit;
  }
  EXPECT_EQ(d.Attr1.Forza, sums.Forza * 60);
  EXPECT_EQ(d.Attr1.Agility, sums.Agility * 60);
  EXPECT_EQ(d.Attr1.Wit, sums.Wit * 60);
  EXPECT_GT(d.Attr1.Wit, 0);
  // Beyond its last star row a star adds nothing.
  EXPECT_EQ(built(20005, 60, 40, 1000).Attr1, built(20005, 60, 40, 10).Attr1);

  using G = props::Attr1to2Row;
  const props::MonsterRow& r = row(20005);
  auto per = [&](int primary) { return *props::attr1to2prop().getPropByCareerID(r.CareerID, primary, r.MPType); };
  const G f = per(Attr_Forza), a = per(Attr_Agility), w = per(Attr_Wit);
  auto converted = [&](double base, double G::*gain) {
    double v = base + f.*gain * d.Attr1.Forza;
    v = v + a.*gain * d.Attr1.Agility;
    return v + w.*gain * d.Attr1.Wit;
  };
  const double rate = 1.5;
  EXPECT_EQ(d.Attr2.HP, converted(1500 + (70 + 30.0) * 60 * 1.4, &G::HP) * rate);
  EXPECT_EQ(d.Attr2.MAttack, converted(100 + (2.5 + 6.0) * 60 * 1.8, &G::MAttack) * rate);
  EXPECT_EQ(d.Attr2.PAttack, converted(0, &G::PAttack) * rate);
  EXPECT_EQ(d.Attr2.PArmor, converted(0 + 60 * 5, &G::PArmor) * rate);
  EXPECT_EQ(d.Attr2.MArmor, converted(5 + 60 * 4.5, &G::MArmor) * rate);
  EXPECT_GT(d.Attr2.HP, 9900 * rate);  // the conversion is scaled too
  // The crit: the second group's (converted, never rated) is the third's.
  const unitbuild::Attr2Built attr2 = getAttr2(t, r, d.Attr1, 60, 40);
  EXPECT_EQ(attr2.attr, d.Attr2);
  EXPECT_EQ(d.Attr3.PCrit, attr2.PCrit);
  EXPECT_EQ(d.Attr3.PCrit, converted(0, &G::PCrit));
  // A physical hero's crit: its curve plus the conversion, the same at every colour.
  const UnitBattleData wraith = built(20043, 60, 40, 3);
  EXPECT_GT(wraith.Attr3.PCrit, 60 * 5);
  EXPECT_EQ(built(20043, 60, 10, 3).Attr3.PCrit, wraith.Attr3.PCrit);
  EXPECT_EQ(getAttr2(t, row(20043), wraith.Attr1, 60, 40).PCrit, wraith.Attr3.PCrit);
  EXPECT_EQ(built(20005, 60, 10, 3).Attr3.PCrit, d.Attr3.PCrit);
  // The magic crit is the plain curve: the conversion does not reach the third group.
  EXPECT_EQ(d.Attr3.MCrit, 60 * 3.5);
  EXPECT_EQ(d.Attr3.Hit, 180);
}

TEST_F(MonsterBuilder, TheThirdGroupIsEighteenCurvesUnscaledAndNineZeros) {
  // Each tertiary column its own slope, so a swapped column shows.
  std::map<std::string, Cell> given;
  const char* curves[] = {"Hit",        "Dodge", "PDeCrit", "MCrit", "MDeCrit", "PDeArmor", "MDeArmor", "VampireLvl",
                          "CureE",      "DecMP", "HPRef",   "CritV", "Thump",   "DecHurt",  "DecCritHurt",
                          "AddHurt"};
  for (std::size_t i = 0; i < std::size(curves); ++i) given[curves[i]] = "return L * " + std::to_string(i + 1) + ".5";
  given["MvSpeed"] = 135;
  given["AtkSpeed"] = 45;
  const props::MonsterProp one = monsterTable(nlohmann::json::array({rowOf(10039, 10039, given)}));
  const Attr3Built built3 = getAttr3(*one.getProp(10039), 10);
  const UnitAttr3& a = built3.attr;
  double UnitAttr3::*const fields[] = {&UnitAttr3::Hit,        &UnitAttr3::Dodge,    &UnitAttr3::PDeCrit,
                                       &UnitAttr3::MCrit,      &UnitAttr3::MDeCrit,  &UnitAttr3::PDeArmor,
                                       &UnitAttr3::MDeArmor,   &UnitAttr3::VampireLvl, &UnitAttr3::CureE,
                                       &UnitAttr3::DecMP,      &UnitAttr3::HPRef,    &UnitAttr3::CritV,
                                       &UnitAttr3::Thump,      &UnitAttr3::DecHurt,  &UnitAttr3::DecCritHurt,
                                       &UnitAttr3::AddHurt};
  for (std::size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(a.*fields[i], 10 * (i + 1.5)) << curves[i];
  EXPECT_EQ(built3.MvSpeed, 135);
  EXPECT_EQ(built3.AtkSpeed, 45);
  EXPECT_EQ(a.PCrit, 0);  // the builder's step, from the second group
  for (double UnitAttr3::*zero : {&UnitAttr3::BeCureE, &UnitAttr3::KillHPRegen, &UnitAttr3::KillExtEnergyReCover,
                                  &UnitAttr3::AtkExtEnergyReCover, &UnitAttr3::BeAtkEnergyReCover, &UnitAttr3::DecNBuff,
                                  &UnitAttr3::ActionVReCover, &UnitAttr3::ForMonsterHurt, &UnitAttr3::ExtRtAck})
    EXPECT_EQ(a.*zero, 0);
  // The record carries the speeds where the battle reads them, unscaled.
  const UnitBattleData d = built(20005, 60, 50, 2);
  EXPECT_EQ(d.Attr2.MvSpeed, getAttr3(row(20005), 60).MvSpeed);
  EXPECT_EQ(d.Attr2.AtkSpeed, getAttr3(row(20005), 60).AtkSpeed);
  EXPECT_EQ(d.Attr2.MvSpeed, 135);
  EXPECT_EQ(d.Attr2.AtkSpeed, 65);
}

TEST_F(MonsterBuilder, ALevelValueIsTheFormulaAtTheLevelOrThePlainNumber) {
  EXPECT_EQ(getLvlAttr(row(14039).HP, 60), 8850);
  EXPECT_EQ(getLvlAttr(row(14039).MAttack, 60), 0);
  EXPECT_EQ(getLvlAttr(row(14039).HP, 0), 450);
  EXPECT_EQ(getLvlAttr(row(14039).MvSpeed, 60), 150);
  EXPECT_EQ(getLvlAttr(props::LevelFormula(7.5), 99), 7.5);
}

TEST_F(MonsterBuilder, TheEnergySkillsAreTheFirstTwoActiveSlotsInAscendingOrder) {
  const props::MonsterRow& r = row(20005);
  texts[{5, 1}] = skill(1);
  texts.erase({5, 3});
  std::array<int, 4> lv = {50, 50, 50, 50};
  EXPECT_EQ(getMPSkill(t, r, lv), (std::array<int, 2>{2, 4}));
  EXPECT_EQ(lv, (std::array<int, 4>{50, 50, 0, 50}));  // the slot without a text row is switched off
  // With slots 1 and 2 active the walk ends at 2: a missing row further on stays open.
  texts[{5, 1}] = skill(0);
  lv = {50, 50, 50, 50};
  EXPECT_EQ(getMPSkill(t, r, lv), (std::array<int, 2>{1, 2}));
  EXPECT_EQ(lv, (std::array<int, 4>{50, 50, 50, 50}));
  // A closed slot is not looked at.
  lv = {0, 50, 0, 50};
  EXPECT_EQ(getMPSkill(t, r, lv), (std::array<int, 2>{2, 4}));
  // Through the builder: the record's own slots are the ones switched off.
  texts[{5, 1}] = skill(1);
  const UnitBattleData d = built(20005, 50, 40);
  EXPECT_EQ(d.MPSkill, (std::vector<int>{2, 4}));
  EXPECT_EQ(d.SkillLv, (std::array<double, 4>{50, 50, 0, 50}));
  // getSkillLv reads no row and opens colour / 10 slots, at most four.
  EXPECT_EQ(getSkillLv(r, 44, 7), (std::array<int, 4>{7, 7, 7, 7}));
  EXPECT_EQ(getSkillLv(r, 21, 7), (std::array<int, 4>{7, 7, 0, 0}));
}

TEST_F(MonsterBuilder, EveryCallGivesANewRecordAndNoRowIsWritten) {
  const UnitBattleData first = built(20005, 60, 40, 3);
  UnitBattleData second = built(20005, 60, 40, 3);
  EXPECT_EQ(first, second);
  second.Attr2.HP = 1;
  second.Attr3.Hit = 1;
  second.SkillLv[0] = 0;
  second.MPSkill[0] = 0;
  EXPECT_NE(first, second);
  EXPECT_EQ(built(20005, 60, 40, 3), first);
  EXPECT_EQ(getLvlAttr(row(20005).HP, 60), 9900);
}

TEST_F(MonsterBuilder, AnIdWithoutARowGivesNothingWithItsLine) {
  for (int id : {20039, 22044, 14050, 20044, 22047}) {
    orv::test::LogCapture log;
    EXPECT_FALSE(getBattleData(t, id, 60, 40, 3)) << id;
    EXPECT_FALSE(getBattleData(id, 60, 40, 3)) << id;  // nor in the shipped table
    ASSERT_EQ(log.errors().size(), 2u) << id;
    for (const std::string& line : log.errors())
      EXPECT_NE(line.find("monster:" + std::to_string(id) + " not cfg"), std::string::npos) << line;
  }
}

// The battle's unit-to-model mapping reads the same rows: a monster id
// names its row's model, an id without a row none.
TEST_F(MonsterBuilder, TheModelOfAMonsterIdIsItsRowsModel) {
  ModelLookups lookups;
  lookups.monsterModelID = [this](int id) -> std::optional<int> {
    const props::MonsterRow* r = getProp(t, id);
    return r ? std::optional<int>(r->ModelID) : std::nullopt;
  };
  EXPECT_EQ(getModuleID(20005, lookups), 5);
  EXPECT_EQ(getModuleID(14039, lookups), 10039);
  EXPECT_EQ(getModuleID(20039, lookups), 0);
  EXPECT_EQ(getModuleID(10000, lookups), 0);
}

// In battle a hero fought as a monster is a hero to the engine: the hero's
// own row, its row position and starting hate; a monster model keeps the
// back-row rate and the default hate.
struct MonsterBuilderUnits : test::UnitBattle {};

TEST_F(MonsterBuilderUnits, AHeroFoughtAsAMonsterIsAHeroToTheEngine) {
  setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
  UnitBattleData hero = getBattleData(20005, 30, 20, 2).value_or(UnitBattleData{});
  hero.FmtIdx = 1;
  hero.Pos = BPos{700, 150};
  auto copy = getBattleData(14039, 30, 20, 1);
  ASSERT_TRUE(copy);
  copy->FmtIdx = 2;
  copy->Pos = BPos{740, 150};
  setup.side2.HeroIf = {hero, *copy};
  orv::test::LogCapture log;
  ASSERT_TRUE(enter());
  frames(2);
  for (const std::string& line : log.errors()) EXPECT_EQ(line.find("not cfg"), std::string::npos) << line;
  const props::HeroRow* five = props::heroprop().getProp(5);
  ASSERT_NE(five, nullptr);
  EXPECT_TRUE(theirs(1).isHero());
  EXPECT_EQ(theirs(1).getHID(), 5);
  EXPECT_EQ(theirs(1).getMonsterID(), 20005);
  EXPECT_EQ(theirs(1).posType(), five->PosType);
  EXPECT_EQ(theirs(1).defaultHateValue(), five->InitHateValue);
  // The hero's own skills; the copy fights with its base model's.
  for (int slot : {0, 1, 2}) {
    ASSERT_NE(theirs(1).skill(slot), nullptr) << slot;
    EXPECT_EQ(theirs(1).skill(slot)->prop().HeroID, 5) << slot;
  }
  EXPECT_TRUE(theirs(2).isMonster());
  EXPECT_EQ(theirs(2).getHID(), 10039);
  EXPECT_EQ(theirs(2).getMonsterID(), 14039);
  EXPECT_EQ(theirs(2).posType(), 0);
  EXPECT_EQ(theirs(2).defaultHateValue(), BHero::kDefaultHate);
  EXPECT_EQ(copy->SkillLv, (std::array<double, 4>{30, 0, 0, 0}));  // the model has no skill 2
  for (int slot : {0, 1}) {
    ASSERT_NE(theirs(2).skill(slot), nullptr) << slot;
    EXPECT_EQ(theirs(2).skill(slot)->prop().HeroID, 10039) << slot;
  }
}

}  // namespace
}  // namespace orv::app::battle::monster
