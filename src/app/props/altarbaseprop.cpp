#include "app/props/altarbaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<AltarBaseProp> AltarBaseProp::load(std::string_view text, const std::string& file) {
  using R = AltarBaseRow;
  Schema<R> s("altarbaseprop", {});
  s.col("ID", &R::ID).col("SoulOpenVipLvl", &R::SoulOpenVipLvl).col("MaxCoinFreeBuyNum", &R::MaxCoinFreeBuyNum);
  return loadTable<AltarBaseProp>(s, text, file);
}

const AltarBaseProp& altarbaseprop() { return shippedTable<AltarBaseProp>(); }

}  // namespace orv::app::props
