#pragma once
// The value of a VIP function at each VIP level (0 to 15): a count, a
// percentage or a rate per thousand, by function.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  static constexpr int kBuyVit = 3;
  static constexpr int kBuySkillP = 6;
  // The functions with a value per level: daily maxima, allowances, bonuses,
  // times and costs.
  static constexpr int kValuedFunctions[] = {1, 2, 3, 6, 7, 8, 16, 17, 18, 19, 20, 21, 25, 26, 27, 28, 29, 30, 31, 32};
  // Those that count something the player may do or hold.
  static constexpr int kCountedFunctions[] = {1, 2, 3, 6, 7, 8, 17, 25, 26, 27, 28, 29, 32};
  static LoadResult<VipNumProp> load(std::string_view text, const std::string& file);

  // The value of a function at a VIP level; 0 without a row.
  int numAt(int funcKind, int64_t vipLvl) const;
  // The lowest VIP level at which a function's value is 0 or missing (a
  // price that is no longer asked from there on); kHighestVipLvl + 1 when
  // every level has one.
  int firstLevelWithoutValue(int funcKind) const;
};

const VipNumProp& vipnumprop();

// What the whole table must hold (checked at load).
std::vector<LoadError> checkVipNumRows(const VipNumProp& table, const std::string& file);

}  // namespace orv::app::props
