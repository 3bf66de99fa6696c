/*
 * Loads the single settings row, then parses its reset-price text into a formula object stored in
 * the same row, so a table that loads carries both forms.
 */
#include "app/props/instancebaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<InstanceBaseProp> InstanceBaseProp::load(std::string_view text, const std::string& file) {
  using R = InstanceBaseRow;
  Schema<R> s("instancebaseprop", {});
  s.col("ID", &R::ID)
      .col("EliteResetGold", &R::EliteResetGold)
      .col("HeroInsMaxCount", &R::HeroInsMaxCount)
      .col("SpeInsMaxCount", &R::SpeInsMaxCount)
      .col("MidSpeInsMaxCount", &R::MidSpeInsMaxCount)
      .col("PassTime", &R::PassTime);
  auto result = loadTable<InstanceBaseProp>(s, text, file);
  // The parse below dereferences result.table and needs its row, so a failed load leaves here with
  // its own errors.
  if (!result.ok()) return result;
  // The price text has a grammar of its own; a text outside it is refused
  // here rather than priced wrongly later.
  auto& row = const_cast<InstanceBaseRow&>(result.table->getProp());
  std::string error;
  auto parsed = EliteResetFormula::parse(row.EliteResetGold, &error);
  if (!parsed)
    return LoadResult<InstanceBaseProp>::failure(
        {LoadError{file, 1, "ID " + std::to_string(row.ID), "EliteResetGold", "not a reset-price formula: " + error}});
  // Written through the const_cast reference into the table that result still owns, before a
  // caller receives it.
  row.eliteResetPrice = std::move(*parsed);
  return result;
}

const InstanceBaseProp& instancebaseprop() { return shippedTable<InstanceBaseProp>(); }

}  // namespace orv::app::props
