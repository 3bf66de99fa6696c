#pragma once
// The steps by which a table row of a built unit (a summon or a monster)
// becomes its battle statistics: the star growth of its model, the primary-
// to-secondary conversion of its career and damage kind, the colour rate, the
// statistics at the level, the skill slots its colour opens and the energy
// skills its model's skill rows allow. The summon and the monster builders
// both run them; each adds what is its own (a summon its owner's shares).
#include <array>
#include <functional>

#include "app/battle/BattleRecords.h"
#include "app/props/attr1to2prop.h"
#include "app/props/core/FormulaColumns.h"

namespace orv::app::props {
class HeroStarProp;
class MonsterColorAttrProp;
struct SkillRow;
}  // namespace orv::app::props

namespace orv::app::battle::unitbuild {

// The tables the steps read; the shipped ones by default, a test's own rows
// otherwise. A missing table counts as one without rows.
struct Tables {
  const props::HeroStarProp* stars = nullptr;
  const props::Attr1to2Prop* conversion = nullptr;
  const props::MonsterColorAttrProp* colours = nullptr;
  std::function<const props::SkillRow*(int modelId, int skillIdx)> skillText;

  static Tables shipped();
};

// A statistic at the level. A formula that gives no number there is a fault
// of the row, not of the battle: it counts 0 and is logged with the table,
// the row and the column.
double statAt(const char* table, int id, const char* column, const props::LevelFormula& value, int level);
inline double statAt(const char*, int, const char*, int value, int) { return value; }

// {Forza, Agility, Wit}: the growth of the model's star rows 1 to star, times
// the level; a star of 0 or less gives 0.
UnitAttr1 starAttributes(const Tables& t, int modelId, int level, int star);

// What the three primary attributes add to one statistic, by career (with its
// bonus) and damage kind.
class Conversion {
 public:
  Conversion(const Tables& t, int careerId, int mpType, const UnitAttr1& attr1);
  // `base` plus strength's, then agility's, then intelligence's share, added
  // one at a time in that order (the server adds them so; the digits follow).
  double onto(double base, double props::Attr1to2Row::*gain) const;

 private:
  struct Primary {
    double amount = 0;
    std::optional<props::Attr1to2Row> per;
  };
  std::array<Primary, 3> primaries_;
};

// The colour's rate (1 when the colour has no row; the colour table logs
// that once per colour).
double colourRate(const Tables& t, int colour);

// The first colour / 10 slots (at most four) at the level, the others 0.
std::array<int, 4> skillLevels(int colour, int level);
// {manual, automatic}: the first two open slots whose model has an active
// skill row; an open slot without a skill row is switched off in `levels`.
std::array<int, 2> energySkills(const Tables& t, int modelId, std::array<int, 4>& levels);

// HP, attacks, armours and speeds, with the crit the conversion gives.
struct Attr2Built {
  UnitAttr2 attr;
  double PCrit = 0;
};

// The row's HP, attacks and armours at the level plus the conversion, times
// the colour rate; its crit plus the conversion, unscaled; its speeds.
template <class Row>
Attr2Built secondaryAttributes(const Tables& t, const char* table, const Row& row, const UnitAttr1& attr1, int level,
                               int colour) {
  using G = props::Attr1to2Row;
  const Conversion conv(t, row.CareerID, row.MPType, attr1);
  const double rate = colourRate(t, colour);
  // The conversion goes in before the rate, so the rate scales it too.
  auto scaled = [&](const char* column, const props::LevelFormula& value, double G::*gain) {
    return conv.onto(statAt(table, row.ID, column, value, level), gain) * rate;
  };
  Attr2Built a;
  a.attr.HP = scaled("HP", row.HP, &G::HP);
  a.attr.PAttack = scaled("PAttack", row.PAttack, &G::PAttack);
  a.attr.MAttack = scaled("MAttack", row.MAttack, &G::MAttack);
  a.attr.PArmor = scaled("PArmor", row.PArmor, &G::PArmor);
  a.attr.MArmor = scaled("MArmor", row.MArmor, &G::MArmor);
  a.PCrit = conv.onto(statAt(table, row.ID, "PCrit", row.PCrit, level), &G::PCrit);
  a.attr.MvSpeed = statAt(table, row.ID, "MvSpeed", row.MvSpeed, level);
  a.attr.AtkSpeed = statAt(table, row.ID, "AtkSpeed", row.AtkSpeed, level);
  return a;
}

// The 16 statistics of the third group at the level; the crit comes from
// the second group's step, and the energy, healing and kill bonuses of heroes
// stay 0.
template <class Row>
UnitAttr3 tertiaryAttributes(const char* table, const Row& row, int level) {
  const struct {
    const char* column;
    props::LevelFormula Row::*in;
    double UnitAttr3::*out;
  } fields[] = {
      {"Hit", &Row::Hit, &UnitAttr3::Hit},
      {"Dodge", &Row::Dodge, &UnitAttr3::Dodge},
      {"PDeCrit", &Row::PDeCrit, &UnitAttr3::PDeCrit},
      {"MCrit", &Row::MCrit, &UnitAttr3::MCrit},
      {"MDeCrit", &Row::MDeCrit, &UnitAttr3::MDeCrit},
      {"PDeArmor", &Row::PDeArmor, &UnitAttr3::PDeArmor},
      {"MDeArmor", &Row::MDeArmor, &UnitAttr3::MDeArmor},
      {"VampireLvl", &Row::VampireLvl, &UnitAttr3::VampireLvl},
      {"CureE", &Row::CureE, &UnitAttr3::CureE},
      {"DecMP", &Row::DecMP, &UnitAttr3::DecMP},
      {"HPRef", &Row::HPRef, &UnitAttr3::HPRef},
      {"CritV", &Row::CritV, &UnitAttr3::CritV},
      {"Thump", &Row::Thump, &UnitAttr3::Thump},
      {"DecHurt", &Row::DecHurt, &UnitAttr3::DecHurt},
      {"DecCritHurt", &Row::DecCritHurt, &UnitAttr3::DecCritHurt},
      {"AddHurt", &Row::AddHurt, &UnitAttr3::AddHurt},
  };
  UnitAttr3 a;
  for (const auto& f : fields) a.*f.out = statAt(table, row.ID, f.column, row.*f.in, level);
  return a;
}

}  // namespace orv::app::battle::unitbuild
