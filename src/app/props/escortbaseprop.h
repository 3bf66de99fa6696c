#pragma once
// The escort's constants in one row: the daily allowances, the caravans on
// the roads and their top-up interval, the share a robbery takes, the price
// of calling the legendary grade, and the diamonds of the n-th grade
// refresh, escort run and robbery of a day. The server applies the same
// numbers; the columns the client does not read are kept for it to compare.
#include <optional>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct EscortBaseRow {
  int ID = 1;
  int MaxEscortNum = 0;        // escorts a day before purchases
  int MaxEscortLegendNum = 0;  // legendary caravans wanted on the roads
  int MaxRobNum = 0;           // robberies a day before purchases
  int MaxBeRobNum = 0;         // robberies a caravan can suffer
  int RobMagicStoneRate = 0;   // base percent of a caravan's reward one robbery takes
  int MaxEscortPlayerNum = 0;  // caravans shown on the roads
  int RefreshTime = 0;         // seconds between the roads' top-ups
  int CallLegendKindCost = 0;  // diamonds to call the legendary grade
  LevelFormula RefreshCost;        // of the day's refresh number n
  LevelFormula BuyENumCostGold;    // of the purchase's number n in the day
  LevelFormula BuyRobNumCostGold;  // of the purchase's number n in the day
  // The server's own pacing of the roads; not read by the client.
  int MaxEctPlayerNum = 0;
  int UnderEPNum = 0;
  int AddNPCEPNumByOneTime = 0;
  int CheckEPInterVal = 0;
  int CheckEPNumInterval = 0;
  int ModDataSaveInterval = 0;
};

class EscortBaseProp : public SettingsTable<EscortBaseRow> {
 public:
  static constexpr std::string_view kName = "escortbaseprop";
  static LoadResult<EscortBaseProp> load(std::string_view text, const std::string& file);

  std::optional<double> refreshCost(double n) const { return getProp().RefreshCost.at(n); }
  std::optional<double> buyENumCostGold(double n) const { return getProp().BuyENumCostGold.at(n); }
  std::optional<double> buyRobNumCostGold(double n) const { return getProp().BuyRobNumCostGold.at(n); }
};

const EscortBaseProp& escortbaseprop();

}  // namespace orv::app::props
