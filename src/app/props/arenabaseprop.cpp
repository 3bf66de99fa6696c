#include "app/props/arenabaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ArenaBaseProp> ArenaBaseProp::load(std::string_view text, const std::string& file) {
  using R = ArenaBaseRow;
  Schema<R> s("arenabaseprop", {});
  s.col("ID", &R::ID).level("ResetCDCostGold", &R::ResetCDCostGold, "n");
  return loadTable<ArenaBaseProp>(s, text, file);
}

const ArenaBaseProp& arenabaseprop() { return shippedTable<ArenaBaseProp>(); }

}  // namespace orv::app::props
