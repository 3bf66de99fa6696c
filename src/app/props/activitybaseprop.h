#pragma once
// The fixed numbers of the activity features: the level fund's price and
// VIP level, the card-flip game's free and bought games a day and its
// diamond costs by count, and the VIP questions a day with the experience
// of each kind of answer. One row (ID 1). The server holds the same numbers
// and decides; the client shows them and refuses an action before it asks.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ActivityBaseRow {
  int ID = 0;
  int LvlFundNeedGold = 0;
  int LvlFundNeedVipLvl = 0;
  int MaxFreeOpenNum = 0;
  int MaxBuyOpenNum = 0;
  int MaxBuyOHCNum = 0;           // not read by the client
  int ExtractHCGetGoodsRate = 0;  // not read by the client
  int VipAnsNumByDay = 0;
  LevelFormula VipExp;             // by the kind of answer k
  LevelFormula ExtractHCCostGold;  // by the card n of a game
  LevelFormula BuyOHCNumCostGold;  // by the game n bought today
};

class ActivityBaseProp : public KeyedTable<ActivityBaseRow, 1> {
 public:
  static constexpr std::string_view kName = "activitybaseprop";
  static LoadResult<ActivityBaseProp> load(std::string_view text, const std::string& file);
  // The one row; null only while the table is unloaded.
  const ActivityBaseRow* getProp() const { return KeyedTable::getProp(1); }
  // The step columns as whole numbers (0 where the formula gives none).
  int64_t vipExp(int k) const;
  int64_t extractHCCostGold(int n) const;
  int64_t buyOHCNumCostGold(int n) const;
};

const ActivityBaseProp& activitybaseprop();

}  // namespace orv::app::props
