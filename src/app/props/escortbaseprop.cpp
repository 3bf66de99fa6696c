#include "app/props/escortbaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<EscortBaseProp> EscortBaseProp::load(std::string_view text, const std::string& file) {
  using R = EscortBaseRow;
  Schema<R> s("escortbaseprop", {});
  s.col("ID", &R::ID)
      .level("BuyENumCostGold", &R::BuyENumCostGold, "n")
      .level("BuyRobNumCostGold", &R::BuyRobNumCostGold, "n");
  return loadTable<EscortBaseProp>(s, text, file);
}

const EscortBaseProp& escortbaseprop() { return shippedTable<EscortBaseProp>(); }

}  // namespace orv::app::props
