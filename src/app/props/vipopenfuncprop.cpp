#include "app/props/vipopenfuncprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<VipOpenFuncProp> VipOpenFuncProp::load(std::string_view text, const std::string& file) {
  using R = VipOpenFuncRow;
  Schema<R> s("vipopenfuncprop", {"FuncKind"});
  s.col("FuncKind", &R::FuncKind)
      .col("OpenNeedVipLvl", &R::OpenNeedVipLvl)
      .col("IsFixedVal", &R::IsFixedVal)
      .col("FixedVal", &R::FixedVal)
      .col("VipFuncDesc", &R::VipFuncDesc);
  s.keyRange("FuncKind", 1, 36, "a VIP function id");
  return loadTable<VipOpenFuncProp>(s, text, file);
}

bool VipOpenFuncProp::ckOpenFunc(int funcKind, int vipLvl) const {
  const VipOpenFuncRow* row = getProp(funcKind);
  return row && row->OpenNeedVipLvl <= vipLvl;
}

const VipOpenFuncProp& vipopenfuncprop() { return shippedTable<VipOpenFuncProp>(); }

}  // namespace orv::app::props
