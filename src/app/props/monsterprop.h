#pragma once
// The monster table: every unit the computer fields against (or beside) the
// player's heroes. A row names the model the unit is drawn and fights as, its
// primary-attribute family and damage type, its speeds, its texts and 22
// statistics, each a formula of the monster's level. Level, colour and star
// are the fielder's; the battle-data builder (app/battle/wave) turns a row
// and those three into a battle record.
#include <array>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct MonsterRow {
  int AtkSpeed = 0;  // 0 never attacks; a fighting row has 25 to 90
  int CareerID = 0;  // 1 strength, 2 intelligence, 3 agility
  TextPair Desc;
  int ID = 0;        // the key again; the battle record's MonsterID
  int MPType = 0;    // 1 physical, 2 magic
  int ModelID = 0;   // the unit id it fights as: a hero, a summon model or a monster model
  int MvSpeed = 0;   // battlefield points a second; 0 never moves
  TextPair Name;
  LevelFormula HP, PAttack, MAttack, PArmor, MArmor, PCrit, Hit, Dodge, PDeCrit, MCrit, MDeCrit, PDeArmor, MDeArmor,
      VampireLvl, CureE, DecMP, HPRef, CritV, Thump, DecHurt, DecCritHurt, AddHurt;
};

class MonsterProp : public KeyedTable<MonsterRow, 1> {
 public:
  static constexpr std::string_view kName = "monsterprop";
  // The statistics, in the file's order.
  static constexpr std::array<LevelFormula MonsterRow::*, 22> kStatistics = {
      &MonsterRow::HP,         &MonsterRow::PAttack,  &MonsterRow::MAttack,    &MonsterRow::PArmor,
      &MonsterRow::MArmor,     &MonsterRow::PCrit,    &MonsterRow::Hit,        &MonsterRow::Dodge,
      &MonsterRow::PDeCrit,    &MonsterRow::MCrit,    &MonsterRow::MDeCrit,    &MonsterRow::PDeArmor,
      &MonsterRow::MDeArmor,   &MonsterRow::VampireLvl, &MonsterRow::CureE,    &MonsterRow::DecMP,
      &MonsterRow::HPRef,      &MonsterRow::CritV,    &MonsterRow::Thump,      &MonsterRow::DecHurt,
      &MonsterRow::DecCritHurt, &MonsterRow::AddHurt};
  static constexpr std::array<const char*, 22> kStatisticNames = {
      "HP",       "PAttack",  "MAttack",    "PArmor", "MArmor", "PCrit",  "Hit",   "Dodge",
      "PDeCrit",  "MCrit",    "MDeCrit",    "PDeArmor", "MDeArmor", "VampireLvl", "CureE", "DecMP",
      "HPRef",    "CritV",    "Thump",      "DecHurt", "DecCritHurt", "AddHurt"};

  static LoadResult<MonsterProp> load(std::string_view text, const std::string& file);
};

const MonsterProp& monsterprop();

}  // namespace orv::app::props
