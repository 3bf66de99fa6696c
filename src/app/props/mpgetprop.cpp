/*
 * Maps the one row of energy gains onto its struct and gives access to it through mpgetprop().
 */
#include "app/props/mpgetprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<MPGetProp> MPGetProp::load(std::string_view text, const std::string& file) {
  using R = MPGetRow;
  // No key column: this is a settings table, whose single row is read without an id.
  Schema<R> s("mpgetprop", {});
  s.col("NormalAGetMP", &R::NormalAGetMP)
      .col("NormalAGetAIMP", &R::NormalAGetAIMP)
      .col("PassiveAGetMP", &R::PassiveAGetMP)
      .col("PassiveAGetAIMP", &R::PassiveAGetAIMP)
      .col("KillGetMP", &R::KillGetMP)
      .col("KillMonsterMP", &R::KillMonsterMP)
      .col("FrontRowHP2MP", &R::FrontRowHP2MP)
      .col("MidRowHP2MP", &R::MidRowHP2MP)
      .col("LastRowHP2MP", &R::LastRowHP2MP)
      .col("FrontRowHP2AIMP", &R::FrontRowHP2AIMP)
      .col("MidRowHP2AIMP", &R::MidRowHP2AIMP)
      .col("LastRowHP2AIMP", &R::LastRowHP2AIMP)
      .col("MinHP2MP", &R::MinHP2MP)
      .col("MinHP2AIMP", &R::MinHP2AIMP);
  // No range checks follow here, so the outcome of loadTable, failure included, is the outcome of
  // the load.
  return loadTable<MPGetProp>(s, text, file);
}

const MPGetProp& mpgetprop() { return shippedTable<MPGetProp>(); }

}  // namespace orv::app::props
