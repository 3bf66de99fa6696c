/*
 * Loads the single row whose formula prices a talent reset by its number.
 */
#include "app/props/talentresetprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<TalentResetProp> TalentResetProp::load(std::string_view text, const std::string& file) {
  using R = TalentResetRow;
  Schema<R> s("talentresetprop", {"ID"});
  // One ID is allowed, because the price varies through the formula's variable `num`, not through
  // further rows.
  s.keyRange("ID", 1, 1, "the reset-cost row");
  s.col("ID", &R::ID).level("ResetCostCoin", &R::ResetCostCoin, "num");
  return loadTable<TalentResetProp>(s, text, file);
}

const TalentResetProp& talentresetprop() { return shippedTable<TalentResetProp>(); }

}  // namespace orv::app::props
