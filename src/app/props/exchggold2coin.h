#pragma once
// The coin exchange ("点金之手") in one row: the diamonds of the n-th
// exchange of the server day and the coins one exchange gives.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ExchgGold2CoinRow {
  int GetBaseCoin = 0;   // base coins of one exchange
  double ExtCoinMin = 0;  // coins added per unit of the first argument
  double ExtCoinMax = 0;  // the first argument's cap
  double GrowthRate = 0;  // growth of the yield per unit of the second argument
  LevelFormula GetNeedGold;  // of the exchange's number n in the day
  // (GetBaseCoin + lvl × ExtCoinMin) × (1 + GrowthRate × times)
  ArgsFormula ExchgGetCoin;
};

class ExchgGold2Coin : public SettingsTable<ExchgGold2CoinRow> {
 public:
  static constexpr std::string_view kName = "exchggold2coin";
  static LoadResult<ExchgGold2Coin> load(std::string_view text, const std::string& file);
  // The diamonds of the n-th exchange of the day.
  std::optional<double> getNeedGold(double n) const { return getProp().GetNeedGold.at(n); }
  // The coins of one exchange. The coin exchange passes the player's team
  // level, capped at ExtCoinMax, and the exchanges already made today; both
  // at 0 give the base coins.
  std::optional<double> ExchgGetCoin(double lvl, double times) const;
};

const ExchgGold2Coin& exchggold2coin();

}  // namespace orv::app::props
