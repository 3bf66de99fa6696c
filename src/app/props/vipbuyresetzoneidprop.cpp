/*
 * Loads the recharge reset flag of each zone through a schema of two columns and hands out the
 * shipped table.
 */
#include "app/props/vipbuyresetzoneidprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<VipBuyResetZoneIdProp> VipBuyResetZoneIdProp::load(std::string_view text, const std::string& file) {
  using R = VipBuyResetZoneRow;
  Schema<R> s("vipbuyresetzoneidprop", {"ZoneID"});
  // The range leaves room for new zones: ids up to 9999 fit.
  s.keyRange("ZoneID", 1, 9999, "a zone id");
  s.col("ZoneID", &R::ZoneID).col("ResetFlag", &R::ResetFlag);
  return loadTable<VipBuyResetZoneIdProp>(s, text, file);
}

const VipBuyResetZoneIdProp& vipbuyresetzoneidprop() { return shippedTable<VipBuyResetZoneIdProp>(); }

}  // namespace orv::app::props
