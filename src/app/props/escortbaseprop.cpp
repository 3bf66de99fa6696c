/*
 * Loads the single row of escort constants and refuses it when one of four key numbers is below 1.
 * The schema has no key columns, since the row is reached through `getProp` without arguments. The
 * price columns are read as formulas of n, which the header's accessors evaluate on demand.
 */
#include "app/props/escortbaseprop.h"

#include <vector>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<EscortBaseProp> EscortBaseProp::load(std::string_view text, const std::string& file) {
  using R = EscortBaseRow;
  Schema<R> s("escortbaseprop", {});
  s.col("ID", &R::ID)
      .col("MaxEscortNum", &R::MaxEscortNum)
      .col("MaxEscortLegendNum", &R::MaxEscortLegendNum)
      .col("MaxRobNum", &R::MaxRobNum)
      .col("MaxBeRobNum", &R::MaxBeRobNum)
      .col("RobMagicStoneRate", &R::RobMagicStoneRate)
      .col("MaxEscortPlayerNum", &R::MaxEscortPlayerNum)
      .col("RefreshTime", &R::RefreshTime)
      .col("CallLegendKindCost", &R::CallLegendKindCost)
      .level("RefreshCost", &R::RefreshCost, "n")
      .level("BuyENumCostGold", &R::BuyENumCostGold, "n")
      .level("BuyRobNumCostGold", &R::BuyRobNumCostGold, "n")
      .col("MaxEctPlayerNum", &R::MaxEctPlayerNum)
      .col("UnderEPNum", &R::UnderEPNum)
      .col("AddNPCEPNumByOneTime", &R::AddNPCEPNumByOneTime)
      .col("CheckEPInterVal", &R::CheckEPInterVal)
      .col("CheckEPNumInterval", &R::CheckEPNumInterval)
      .col("ModDataSaveInterval", &R::ModDataSaveInterval);
  auto result = loadTable<EscortBaseProp>(s, text, file);
  // Has to precede `getProp` below: a failed load is returned with its own faults, and its table
  // is not touched.
  if (!result.ok()) return result;
  // A count or an interval below 1 would stop the escort screen's top-ups or
  // refuse every escort; the row is refused rather than shipped so.
  const R& row = result.table->getProp();
  std::vector<LoadError> faults;
  // Captures the row and the fault list by reference, so each call adds its own entry and several
  // bad columns are reported at once. The row number is fixed at 1 because the table has one row.
  auto positive = [&](int value, const char* column) {
    if (value < 1) faults.push_back(LoadError{file, 1, "ID " + std::to_string(row.ID), column, "expected a number from 1"});
  };
  // Just these four are held to 1 or more; the other columns, such as MaxBeRobNum, are not tested
  // here.
  positive(row.MaxEscortNum, "MaxEscortNum");
  positive(row.MaxRobNum, "MaxRobNum");
  positive(row.MaxEscortPlayerNum, "MaxEscortPlayerNum");
  positive(row.RefreshTime, "RefreshTime");
  if (!faults.empty()) return LoadResult<EscortBaseProp>::failure(std::move(faults));
  return result;
}

const EscortBaseProp& escortbaseprop() { return shippedTable<EscortBaseProp>(); }

}  // namespace orv::app::props
