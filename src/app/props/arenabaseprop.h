#pragma once
// The arena's constants in one row, with the two price formulas: the
// diamonds of the n-th challenge purchase of a day and of the n-th clearing
// of the cool-down. The client takes the live prices and waits from the
// server's replies; of the row it reads the free challenges a day and the
// clearing price (the server applies the same row).
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ArenaBaseRow {
  int ID = 1;
  int ChlgFailCD = 0;         // seconds of cool-down after a lost challenge
  int ChlgNumPerBuy = 0;      // challenges one purchase adds
  int MaxChlgNumPerDay = 0;   // free challenges a day
  int NoVipBuyNumPerDay = 0;  // purchases a day without VIP
  int RefreshChlgersCD = 0;   // seconds between exchanges of the offered opponents
  int MinPRank = 0, MaxPRank = 0, MinNPCID = 0, MaxNPCID = 0;  // the server's alone
  std::string NPCGrowthTimePerDay;                              // the server's alone
  LevelFormula BuyCostGold;      // of the purchase's number n in the day
  LevelFormula ResetCDCostGold;  // of the clearing's number n in the day
};

class ArenaBaseProp : public SettingsTable<ArenaBaseRow> {
 public:
  static constexpr std::string_view kName = "arenabaseprop";
  static LoadResult<ArenaBaseProp> load(std::string_view text, const std::string& file);
  std::optional<double> buyCostGold(double n) const { return getProp().BuyCostGold.at(n); }
  std::optional<double> resetCDCostGold(double n) const { return getProp().ResetCDCostGold.at(n); }
};

const ArenaBaseProp& arenabaseprop();

}  // namespace orv::app::props
