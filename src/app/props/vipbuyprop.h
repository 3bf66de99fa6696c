#pragma once
// The recharge catalogue, keyed by item id PID (1 to 10): the recharge kind
// (1 ordinary, 2 month card, 3 permanent card) and the VIP experience an
// item gives, which equals the diamonds bought. The recharge screens add
// their prices and texts.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct VipBuyRow {
  int PID = 0;
  int RcType = 0;
  int VipExp = 0;
};

class VipBuyProp : public KeyedTable<VipBuyRow, 1> {
 public:
  static constexpr std::string_view kName = "vipbuyprop";
  static constexpr int kMonthCard = 2;
  static LoadResult<VipBuyProp> load(std::string_view text, const std::string& file);
};

const VipBuyProp& vipbuyprop();

}  // namespace orv::app::props
