#pragma once
// The money tree's rewards by VIP level: one row for every level from 0 to
// 15, naming a box goods whose fixed entries (`Must` of boxprop) are the
// rewards a shake may give at that level. The server picks the reward; the
// screen lists the kinds.
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct MoneyTreeVipRow {
  int VipLvl = 0;
  int BoxGoodsID = 0;  // a box goods with a boxprop row
};

class MoneyTreeVipProp : public KeyedTable<MoneyTreeVipRow, 1> {
 public:
  static constexpr std::string_view kName = "moneytreevipprop";
  static constexpr int kHighestVipLvl = 15;
  static LoadResult<MoneyTreeVipProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const MoneyTreeVipProp& moneytreevipprop();

class TableSet;
// Every box the money tree names, by VIP level and the four cumulative boxes
// of moneytreebaseprop, is a goods of the catalogue with a boxprop row that
// lists at least one fixed entry.
std::vector<LoadError> checkMoneyTreeBoxes(TableSet& set);

}  // namespace orv::app::props
