#include "app/props/vipnumprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<VipNumProp> VipNumProp::load(std::string_view text, const std::string& file) {
  using R = VipNumRow;
  Schema<R> s("vipnumprop", {"FuncKind", "VipLvl"});
  s.keyRange("FuncKind", 1, 36, "a VIP function").keyRange("VipLvl", 0, kHighestVipLvl, "a VIP level");
  s.col("FuncKind", &R::FuncKind).col("VipLvl", &R::VipLvl).col("Num", &R::Num);
  return loadTable<VipNumProp>(s, text, file);
}

const VipNumProp& vipnumprop() { return shippedTable<VipNumProp>(); }

}  // namespace orv::app::props
