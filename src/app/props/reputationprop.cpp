/*
 * Loads the reputation levels as a table keyed by level and answers how much reputation leads from
 * one level to the next.
 */
#include "app/props/reputationprop.h"

#include <climits>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ReputationProp> ReputationProp::load(std::string_view text, const std::string& file) {
  using R = ReputationRow;
  Schema<R> s("reputationprop", {"ReptLvl"});
  s.col("ReptLvl", &R::ReptLvl)
      .col("TltPoint", &R::TltPoint)
      .col("UnlockWlf1", &R::UnlockWlf1)
      .col("UnlockWlf2", &R::UnlockWlf2)
      .col("UpgradeNeedVal", &R::UpgradeNeedVal)
      .col("Name_CN", &R::Name_CN);
  return loadTable<ReputationProp>(s, text, file);
}

std::optional<int> ReputationProp::getToNextLvlNeedVal(int level) const {
  const ReputationRow* row = getProp(level);
  // The INT_MAX test must come before `level + 1`, which would overflow. A last level gives
  // nothing even if its own row holds a value, because no row follows it.
  if (!row || level == INT_MAX || !getProp(level + 1)) return std::nullopt;
  return row->UpgradeNeedVal;
}

const ReputationProp& reputationprop() { return shippedTable<ReputationProp>(); }

}  // namespace orv::app::props
