#pragma once
// The common cost table, keyed by the server's cost type: what one purchase
// costs (by its number within the server day, from 1) and gives, as kinds of
// resources. Cost types without a row (coins) are priced elsewhere.
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct CommCostRow {
  int Kind = 0;
  int CostResKind = 0;  // the resource paid
  int GiveResKind = 0;  // the resource given
  int GiveResNum = 0;   // the amount one purchase gives
  LevelFormula CostResNum;  // of the purchase's number n in the day
};

class CommCostProp : public KeyedTable<CommCostRow, 1> {
 public:
  static constexpr std::string_view kName = "commcostprop";
  static LoadResult<CommCostProp> load(std::string_view text, const std::string& file);
};

const CommCostProp& commcostprop();

}  // namespace orv::app::props
