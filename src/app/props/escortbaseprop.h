#pragma once
// The escort's constants in one row: the diamonds of the n-th escort run
// and of the n-th robbery bought in a day.
#include <optional>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct EscortBaseRow {
  int ID = 1;
  LevelFormula BuyENumCostGold;    // of the purchase's number n in the day
  LevelFormula BuyRobNumCostGold;  // of the purchase's number n in the day
};

class EscortBaseProp : public SettingsTable<EscortBaseRow> {
 public:
  static constexpr std::string_view kName = "escortbaseprop";
  static LoadResult<EscortBaseProp> load(std::string_view text, const std::string& file);

  std::optional<double> buyENumCostGold(double n) const { return getProp().BuyENumCostGold.at(n); }
  std::optional<double> buyRobNumCostGold(double n) const { return getProp().BuyRobNumCostGold.at(n); }
};

const EscortBaseProp& escortbaseprop();

}  // namespace orv::app::props
