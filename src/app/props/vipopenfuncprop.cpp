/*
 * Loads the VIP functions and tells which of them a VIP level has. Each function opens at a single
 * level and stays open above it, so the methods compare OpenNeedVipLvl with the level asked for,
 * either for one function or across the table.
 */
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

// A function open from level 0 gives 0 too; ckOpenFunc tells that apart from a missing row.
int VipOpenFuncProp::getVipLvl(int funcKind) const {
  const VipOpenFuncRow* row = getProp(funcKind);
  return row ? row->OpenNeedVipLvl : 0;
}

std::vector<int> VipOpenFuncProp::getCurVipLvlOpenFuncSet(int vipLvl) const {
  std::vector<int> ids;
  if (vipLvl < 0 || vipLvl > kHighestVipLvl) return ids;
  // The row is used without a null test, which relies on firstKeys listing only ids that have one.
  for (int id : firstKeys())
    if (getProp(id)->OpenNeedVipLvl == vipLvl) ids.push_back(id);
  return ids;
}

std::vector<int> VipOpenFuncProp::getVipLvlOpenAllFuncSet(int vipLvl) const {
  std::vector<int> ids;
  if (vipLvl < 0 || vipLvl > kHighestVipLvl) return ids;
  // Orders the ids by opening level first: function 9 opening at level 0 comes before function 2
  // opening at level 3.
  for (int lvl = 0; lvl <= vipLvl; ++lvl)
    for (int id : getCurVipLvlOpenFuncSet(lvl)) ids.push_back(id);
  return ids;
}

const VipOpenFuncProp& vipopenfuncprop() { return shippedTable<VipOpenFuncProp>(); }

}  // namespace orv::app::props
