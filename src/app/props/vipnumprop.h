#pragma once
// The value of a VIP function at each VIP level (0 to 15): a count, a
// percentage or a rate per thousand, by function.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct VipNumRow {
  int FuncKind = 0;
  int VipLvl = 0;
  int Num = 0;
};

class VipNumProp : public KeyedTable<VipNumRow, 2> {
 public:
  static constexpr std::string_view kName = "vipnumprop";
  static constexpr int kHighestVipLvl = 15;
  // The function of the hero rebirth's extra return, per thousand.
  static constexpr int kHeroRebornBackRate = 30;
  static LoadResult<VipNumProp> load(std::string_view text, const std::string& file);
};

const VipNumProp& vipnumprop();

}  // namespace orv::app::props
