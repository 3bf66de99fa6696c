#include "app/props/vipbuyprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<VipBuyProp> VipBuyProp::load(std::string_view text, const std::string& file) {
  using R = VipBuyRow;
  Schema<R> s("vipbuyprop", {"PID"});
  s.col("PID", &R::PID).col("RcType", &R::RcType).col("VipExp", &R::VipExp);
  s.keyRange("PID", 1, 10, "a recharge item id");
  return loadTable<VipBuyProp>(s, text, file);
}

const VipBuyProp& vipbuyprop() { return shippedTable<VipBuyProp>(); }

}  // namespace orv::app::props
