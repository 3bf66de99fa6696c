#pragma once
// The VIP gift bags: one bag per VIP level from 1 to 15, bought once with
// diamonds, in level order. A bag's contents are reward records.
//
// File form: `EncIf` lists three numbers per reward: kind, amount, goods id
// (0 for a kind without goods).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct VipBagRow {
  int Viplvl = 0;     // the bag's VIP level, also sent when buying it
  int SaleGold = 0;   // the price in diamonds
  int FirstGold = 0;  // the former price, shown struck through
  std::vector<int> EncCells;
  nlohmann::json EncIf;  // {EncInfo: [{ID, Param1, Param2} ...]}, read from the cells
};

class VipBagProp : public KeyedTable<VipBagRow, 1> {
 public:
  static constexpr std::string_view kName = "vipbagprop";
  static constexpr int kHighestVipLvl = 15;
  static LoadResult<VipBagProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const VipBagProp& vipbagprop();

class TableSet;
// Every goods a bag holds names a row of the goods table.
std::vector<LoadError> checkVipBags(TableSet& set);

}  // namespace orv::app::props
