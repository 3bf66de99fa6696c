#pragma once
// Primary-to-secondary conversion: what one point of strength, intelligence
// or agility gives, keyed by primary id (1 to 3) and damage type (1 or 2).
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct Attr1to2Row {
  int Attr1ID = 0;
  int MPType = 0;
  double HP = 0;
  double PAttack = 0;
  double MAttack = 0;
  double PArmor = 0;
  double MArmor = 0;
  double PCrit = 0;
  double MCrit = 0;
  double PDeCrit = 0;
  double MDeCrit = 0;
};

class Attr1to2Prop : public KeyedTable<Attr1to2Row, 2> {
 public:
  static constexpr std::string_view kName = "attr1to2prop";
  static LoadResult<Attr1to2Prop> load(std::string_view text, const std::string& file);

  // A copy of the row (primary, damage type) with the main-attribute bonus
  // added when the main attribute is that primary; nothing when the damage
  // type has no row. A primary outside 1 to 3 logs "Attr1ID err" and gives the
  // strength / physical row without bonus.
  std::optional<Attr1to2Row> getPropByCareerID(int mainAttr, int primaryId, int damageType) const;
};

const Attr1to2Prop& attr1to2prop();

}  // namespace orv::app::props
