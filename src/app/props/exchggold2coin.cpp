/*
 * Loads the single row of gold-to-coin exchange settings and computes the coins of an exchange
 * from the player's level and the count passed as `times`.
 */
#include "app/props/exchggold2coin.h"

#include <algorithm>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ExchgGold2Coin> ExchgGold2Coin::load(std::string_view text, const std::string& file) {
  using R = ExchgGold2CoinRow;
  Schema<R> s("exchggold2coin", {});
  s.col("GetBaseCoin", &R::GetBaseCoin)
      .col("ExtCoinMin", &R::ExtCoinMin)
      .col("ExtCoinMax", &R::ExtCoinMax)
      .col("GrowthRate", &R::GrowthRate)
      .level("GetNeedGold", &R::GetNeedGold, "n")
      .formula("ExchgGetCoin", &R::ExchgGetCoin, FormulaSignature{{"lvl", "times"}, 1, ResultKind::Number});
  return loadTable<ExchgGold2Coin>(s, text, file);
}

std::optional<double> ExchgGold2Coin::ExchgGetCoin(double lvl, double times) const {
  const ExchgGold2CoinRow& row = getProp();
  // With ExtCoinMax 60, level 75 counts as 60 and level -1 as 0. The inner max keeps the upper
  // bound from falling below the lower one, which std::clamp does not allow.
  const double capped = std::clamp(lvl, 0.0, std::max(0.0, row.ExtCoinMax));
  return row.ExchgGetCoin.run({capped, std::max(0.0, times)}).number();
}

const ExchgGold2Coin& exchggold2coin() { return shippedTable<ExchgGold2Coin>(); }

}  // namespace orv::app::props
