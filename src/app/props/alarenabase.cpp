/*
 * Loads the one settings row of the peerless arena and evaluates its two price formulas on
 * request, each time from the row under kKey.
 */
#include "app/props/alarenabase.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<AlArenaBase> AlArenaBase::load(std::string_view text, const std::string& file) {
  using R = AlArenaBaseRow;
  Schema<R> s("alarenabase", {"ID"});
  // Lower and upper bound are the same key, so a row under another ID is refused.
  s.keyRange("ID", kKey, kKey, "the peerless settings row");
  s.col("ID", &R::ID)
      .col("MaxChlgNumPerDay", &R::MaxChlgNumPerDay)
      .col("ChlgNumPerBuy", &R::ChlgNumPerBuy)
      .col("NoVipBuyNumPerDay", &R::NoVipBuyNumPerDay)
      .col("ChlgFailCD", &R::ChlgFailCD)
      .col("RefreshChlgersCD", &R::RefreshChlgersCD)
      .col("TopNum2Sky", &R::TopNum2Sky)
      .level("BuyCostGold", &R::BuyCostGold, "n")
      .level("ResetCDCostGold", &R::ResetCDCostGold, "n");
  return loadTable<AlArenaBase>(s, text, file);
}

// The price is passed on as the formula gives it, without rounding or a sign check. A missing row
// and a formula without a number both give nothing.
std::optional<double> AlArenaBase::buyCostGold(double n) const {
  const AlArenaBaseRow* row = getProp(kKey);
  return row ? row->BuyCostGold.at(n) : std::nullopt;
}

std::optional<double> AlArenaBase::resetCDCostGold(double n) const {
  const AlArenaBaseRow* row = getProp(kKey);
  return row ? row->ResetCDCostGold.at(n) : std::nullopt;
}

const AlArenaBase& alarenabase() { return shippedTable<AlArenaBase>(); }

}  // namespace orv::app::props
