#pragma once
// The recharge reset flag of each game zone (keyed by zone id 1 to 14): the
// VIP screen compares it with the flag of a purchase entry to tell whether
// that zone's first-purchase bonus was reset since the purchase.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct VipBuyResetZoneRow {
  int ZoneID = 0;
  int ResetFlag = 0;
};

class VipBuyResetZoneIdProp : public KeyedTable<VipBuyResetZoneRow, 1> {
 public:
  static constexpr std::string_view kName = "vipbuyresetzoneidprop";
  static LoadResult<VipBuyResetZoneIdProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const VipBuyResetZoneIdProp& vipbuyresetzoneidprop();

}  // namespace orv::app::props
