#include "app/props/evilbaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<EvilBaseProp> EvilBaseProp::load(std::string_view text, const std::string& file) {
  using R = EvilBaseRow;
  Schema<R> s("evilbaseprop", {});
  s.col("ID", &R::ID).level("ExtEnemyGetCoin", &R::ExtEnemyGetCoin, "L").level("ChlgScore", &R::ChlgScore, "n")
      .level("BuyHBNumCostGold", &R::BuyHBNumCostGold, "n");
  return loadTable<EvilBaseProp>(s, text, file);
}

const EvilBaseProp& evilbaseprop() { return shippedTable<EvilBaseProp>(); }

}  // namespace orv::app::props
