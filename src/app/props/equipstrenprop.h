#pragma once
// Equipment strengthening by level bands: for an item and a band (its start
// and end level), the coins per level and up to four strengthening stones per
// level. Shipped to match the server; strengthening prices are read from
// `strensubitemprop`.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct EquipStrenRow {
  int ID = 0;
  int BeginLvl = 0;
  int EndLvl = 0;
  int CostCoinPerLvl = 0;
  int Stuff1ID = 0, Stuff2ID = 0, Stuff3ID = 0, Stuff4ID = 0;  // 0 = no stone in the slot
  int Stuff1Num = 0, Stuff2Num = 0, Stuff3Num = 0, Stuff4Num = 0;
};

class EquipStrenProp : public KeyedTable<EquipStrenRow, 3> {
 public:
  static constexpr std::string_view kName = "equipstrenprop";
  static LoadResult<EquipStrenProp> load(std::string_view text, const std::string& file);
};

const EquipStrenProp& equipstrenprop();

}  // namespace orv::app::props
