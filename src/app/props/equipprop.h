#pragma once
// Equipment items, keyed by goods id: sub-kind (where it is worn), the attack
// line it suits, four attribute slots with base values, and each slot's
// strengthening value as a formula of the strengthening level.
#include <string>
#include <string_view>

#include "app/props/AttrAmounts.h"
#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

// The highest strengthening level.
inline constexpr int kMaxStrenLvl = 90;

struct EquipRow {
  int ID = 0;
  int SubKind = 0;  // 1 accessory, 2 weapon, 3 armour; worn at positions 2s-1 and 2s
  std::string Name_CN;
  int EpCareerID = 0;             // 0 every line, 1 physical, 2 spell
  std::string FitHeroCareerKind;  // "0" every career, else a comma-separated list
  int AttrID1 = 0, AttrID2 = 0, AttrID3 = 0, AttrID4 = 0;  // 0 = slot empty
  double AttrVal1 = 0, AttrVal2 = 0, AttrVal3 = 0, AttrVal4 = 0;
  FormulaText LvlUpAttrVal1, LvlUpAttrVal2, LvlUpAttrVal3, LvlUpAttrVal4;  // of destLvl

  // Attribute id -> base value of every non-empty slot, ascending id.
  AttrAmounts baseAttr() const;
  // Attribute id -> strengthening value at `level` of every non-empty slot
  // whose formula gives a value; empty for level 0 or above `maxLevel`.
  AttrAmounts strenAttr(int level, int maxLevel) const;
};

// Whether a FitHeroCareerKind text admits the career kind: "0" admits every
// kind, else one of its comma-separated parts (blanks about it aside) is the
// kind's number.
bool fitsCareerKind(const std::string& fitText, int careerKind);

class EquipProp : public KeyedTable<EquipRow, 1> {
 public:
  static constexpr std::string_view kName = "equipprop";
  static LoadResult<EquipProp> load(std::string_view text, const std::string& file);
};

const EquipProp& equipprop();

}  // namespace orv::app::props
