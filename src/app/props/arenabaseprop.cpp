/*
 * Loads the arena's settings row, plain numbers and text through col and the two price formulas
 * through level. The formulas stay unevaluated in the row until buyCostGold or resetCDCostGold
 * passes in a count.
 */
#include "app/props/arenabaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ArenaBaseProp> ArenaBaseProp::load(std::string_view text, const std::string& file) {
  using R = ArenaBaseRow;
  // The key list is empty because this is a settings table, read through getProp() without a key.
  Schema<R> s("arenabaseprop", {});
  // The "n" given to level is the variable name the formula text has to use.
  s.col("ID", &R::ID)
      .col("ChlgFailCD", &R::ChlgFailCD)
      .col("ChlgNumPerBuy", &R::ChlgNumPerBuy)
      .col("MaxChlgNumPerDay", &R::MaxChlgNumPerDay)
      .col("NoVipBuyNumPerDay", &R::NoVipBuyNumPerDay)
      .col("RefreshChlgersCD", &R::RefreshChlgersCD)
      .col("MinPRank", &R::MinPRank)
      .col("MaxPRank", &R::MaxPRank)
      .col("MinNPCID", &R::MinNPCID)
      .col("MaxNPCID", &R::MaxNPCID)
      .col("NPCGrowthTimePerDay", &R::NPCGrowthTimePerDay)
      .level("BuyCostGold", &R::BuyCostGold, "n")
      .level("ResetCDCostGold", &R::ResetCDCostGold, "n");
  return loadTable<ArenaBaseProp>(s, text, file);
}

const ArenaBaseProp& arenabaseprop() { return shippedTable<ArenaBaseProp>(); }

}  // namespace orv::app::props
