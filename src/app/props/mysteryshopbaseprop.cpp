#include "app/props/mysteryshopbaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<MysteryShopBaseProp> MysteryShopBaseProp::load(std::string_view text, const std::string& file) {
  using R = MysteryShopBaseRow;
  Schema<R> s("mysteryshopbaseprop", {});
  s.col("ID", &R::ID).col("GetHeroChipPerHC", &R::GetHeroChipPerHC);
  return loadTable<MysteryShopBaseProp>(s, text, file);
}

const MysteryShopBaseProp& mysteryshopbaseprop() { return shippedTable<MysteryShopBaseProp>(); }

}  // namespace orv::app::props
