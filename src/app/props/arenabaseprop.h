#pragma once
// The arena's constants in one row; the purchase counters read the diamonds
// of the n-th failure-cooldown reset of the day.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ArenaBaseRow {
  int ID = 1;
  LevelFormula ResetCDCostGold;  // of the reset's number n in the day
};

class ArenaBaseProp : public SettingsTable<ArenaBaseRow> {
 public:
  static constexpr std::string_view kName = "arenabaseprop";
  static LoadResult<ArenaBaseProp> load(std::string_view text, const std::string& file);
  std::optional<double> resetCDCostGold(double n) const { return getProp().ResetCDCostGold.at(n); }
};

const ArenaBaseProp& arenabaseprop();

}  // namespace orv::app::props
