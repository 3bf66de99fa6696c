/*
 * Loads what a purchase costs and gives for each cost type, and serves the shipped copy.
 */
#include "app/props/commcostprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<CommCostProp> CommCostProp::load(std::string_view text, const std::string& file) {
  using R = CommCostRow;
  Schema<R> s("commcostprop", {"Kind"});
  s.keyRange("Kind", 1, 99, "a cost type");
  // The price is a formula in n while the amount given is a fixed number, so only the cost can
  // change from one purchase to the next.
  s.col("Kind", &R::Kind)
      .col("CostResKind", &R::CostResKind)
      .col("GiveResKind", &R::GiveResKind)
      .col("GiveResNum", &R::GiveResNum)
      .level("CostResNum", &R::CostResNum, "n");
  return loadTable<CommCostProp>(s, text, file);
}

const CommCostProp& commcostprop() { return shippedTable<CommCostProp>(); }

}  // namespace orv::app::props
