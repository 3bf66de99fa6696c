#pragma once
// The VIP functions, keyed by function id (the EVF_ kinds, 1 to 36): the
// lowest VIP level that has each, and how its value is given (0: per level
// from the VIP value table, 1: FixedVal at every level that has it, 2: a
// plain switch).
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct VipOpenFuncRow {
  int FuncKind = 0;
  int OpenNeedVipLvl = 0;
  int IsFixedVal = 0;
  int FixedVal = 0;
  std::string VipFuncDesc;  // shown in Chinese only
};

class VipOpenFuncProp : public KeyedTable<VipOpenFuncRow, 1> {
 public:
  static constexpr std::string_view kName = "vipopenfuncprop";
  static constexpr int kHighestVipLvl = 15;
  static LoadResult<VipOpenFuncProp> load(std::string_view text, const std::string& file);

  // True when the function has a row and opens at `vipLvl` or below.
  bool ckOpenFunc(int funcKind, int vipLvl) const;
  // The level that opens the function; 0 without a row.
  int getVipLvl(int funcKind) const;
  // The functions that open exactly at `vipLvl`, ascending.
  std::vector<int> getCurVipLvlOpenFuncSet(int vipLvl) const;
  // Every function open at `vipLvl` (0 to 15), level by level from 0 up,
  // ascending within a level; empty for any other level.
  std::vector<int> getVipLvlOpenAllFuncSet(int vipLvl) const;
};

const VipOpenFuncProp& vipopenfuncprop();

}  // namespace orv::app::props
