#pragma once
// The VIP levels 1 to 15 with the VIP experience (diamonds recharged in
// total) each needs, and the reckonings between experience and level.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct VipLevelRow {
  int VipLvl = 0;
  int NeedRcGold = 0;
};

class VipLevelProp : public KeyedTable<VipLevelRow, 1> {
 public:
  static constexpr std::string_view kName = "viplevelprop";
  static LoadResult<VipLevelProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
  // 0 for level 0; the top row's need for any level at or above the top.
  int64_t getVipLvlNeedRcGold(int64_t vipLvl) const;
  // What the next level needs beyond this one; 0 at the top.
  int64_t getToNextVipLvlNeedGold(int64_t vipLvl) const;
  // The level a recharged total reaches.
  int64_t getVipLvl(int64_t total) const;
};

const VipLevelProp& viplevelprop();

}  // namespace orv::app::props
