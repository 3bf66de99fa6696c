#pragma once
// Whether what the tables give each hero serves the damage it deals. A
// physical hero gains nothing from spell power, spell crit or magic pierce,
// nor a spell hero from their physical twins, so neither may be given an
// emblem or recommended a gem attribute of the other line only; the two-attack
// holy career deals the mean of both attacks, so both lines serve it. An item
// is recommended only when the hero can be dressed in it: its `EpCareerID` is
// 0 (or a code outside 1 to 3) or the hero's `MPType`, and its
// `FitHeroCareerKind` admits the hero's career kind.
#include <optional>
#include <string_view>
#include <vector>

#include "app/props/core/LoadError.h"

namespace orv::app::props {

class EmblemProp;
class EquipProp;
class HeroColorProp;
class HeroGemRecProp;
class HeroProp;
class HeroRecommdEquip;
class TableSet;
struct HeroRow;
struct TableSource;

// Attack lines, numbered as the tables number them (`MPType`, `EpCareerID`).
inline constexpr int kPhysicalLine = 1;
inline constexpr int kSpellLine = 2;

// The career kind of the holy heroes, whose hits take the mean of both attacks.
inline constexpr int kHolyCareerKind = 3;

// The line an attribute raises the attack of: physical attack, physical crit
// and armour pierce are read from the attacker of a physical hit, spell power,
// spell crit and magic pierce from the attacker of a spell hit. Nothing for
// every other attribute (HP, armour, crit resistance and the rest serve
// every hero).
std::optional<int> attackLineOfAttr(int attrId);

// Whether the hero's damage draws on the line.
bool heroDrawsOnLine(const HeroRow& hero, int line);

struct HeroFitTables {
  const HeroProp& heroes;
  const HeroColorProp& colours;
  const EmblemProp& emblems;
  const HeroGemRecProp& gemRecs;
  const HeroRecommdEquip& equipRecs;
  const EquipProp& equips;
};

// Every row that gives a hero something of the other line, or recommends an
// item it cannot wear, one fault per cell and rule, named by the file
// `source` reads the table from, the row, its keys and the column. A row whose
// hero, emblem or item has no row is left to the rules of its own table.
std::vector<LoadError> checkHeroDamageFit(const HeroFitTables& tables, const TableSource& source);

// The same over the tables of a set.
std::vector<LoadError> checkHeroDamageFit(TableSet& set);

}  // namespace orv::app::props
