#pragma once
// What taking a worn item off gives back, as its confirmation sheet lists
// it: the strengthening stones of all its levels and its gems, the sheet's
// texts, and the coin of its strengthening.
#include <cstdint>
#include <map>
#include <optional>

#include "app/uitab/common/equip/EquipMaterialMsg.h"

namespace orv::app {

class HeroEquip;

struct TakeOffRefund {
  std::map<int64_t, int64_t> goods;
  MaterialTexts texts;
  int64_t coin = 0;
};

// None for an item neither strengthened nor holding a gem: it comes off
// without a sheet.
std::optional<TakeOffRefund> takeOffRefundOf(const HeroEquip& worn);

}  // namespace orv::app
