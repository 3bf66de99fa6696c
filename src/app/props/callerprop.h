#pragma once
// The creatures that skills and status effects summon: the model a summon is
// shown as and fights with, its career and damage kind, its speeds and
// restrictions, and its statistics as functions of the summon's level.
// Summons have no star or colour of their own: they take their owner's.
#include <array>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct CallerRow {
  int ID = 0;
  int ModelID = 0;   // its own id, or a monster model above 10000
  int CareerID = 0;  // the primary attribute with the career bonus, 1 to 3
  int MPType = 0;    // 1 physical, 2 magic
  LevelFormula MvSpeed;
  LevelFormula AtkSpeed;
  int CannotAttack = 0;
  int CannotMove = 0;
  int InvincibleFlag = 0;
  TextPair Name;
  TextPair Desc;
  LevelFormula HP, PAttack, MAttack, PArmor, MArmor, Hit, Dodge, PCrit, PDeCrit, MCrit, MDeCrit, PDeArmor, MDeArmor,
      VampireLvl, CureE, DecMP, HPRef, CritV, Thump, DecHurt, DecCritHurt, AddHurt;
};

class CallerProp : public KeyedTable<CallerRow, 1> {
 public:
  static constexpr std::string_view kName = "callerprop";
  // The statistics, in the file's order.
  static constexpr std::array<LevelFormula CallerRow::*, 22> kStatistics = {
      &CallerRow::HP,         &CallerRow::PAttack,  &CallerRow::MAttack,  &CallerRow::PArmor,     &CallerRow::MArmor,
      &CallerRow::Hit,        &CallerRow::Dodge,    &CallerRow::PCrit,    &CallerRow::PDeCrit,    &CallerRow::MCrit,
      &CallerRow::MDeCrit,    &CallerRow::PDeArmor, &CallerRow::MDeArmor, &CallerRow::VampireLvl, &CallerRow::CureE,
      &CallerRow::DecMP,      &CallerRow::HPRef,    &CallerRow::CritV,    &CallerRow::Thump,      &CallerRow::DecHurt,
      &CallerRow::DecCritHurt, &CallerRow::AddHurt};
  static constexpr std::array<const char*, 22> kStatisticNames = {
      "HP",      "PAttack", "MAttack",  "PArmor",   "MArmor",     "Hit",   "Dodge", "PCrit",
      "PDeCrit", "MCrit",   "MDeCrit",  "PDeArmor", "MDeArmor",   "VampireLvl", "CureE", "DecMP",
      "HPRef",   "CritV",   "Thump",    "DecHurt",  "DecCritHurt", "AddHurt"};

  static LoadResult<CallerProp> load(std::string_view text, const std::string& file);
};

const CallerProp& callerprop();

}  // namespace orv::app::props
