/*
 * Loads the first boss level by zone and fails the whole table if a row holds a level below 1,
 * listing every such row.
 */
#include "app/props/worldbossstartlvlprop.h"

#include <vector>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<WorldBossStartLvlProp> WorldBossStartLvlProp::load(std::string_view text, const std::string& file) {
  using R = WorldBossStartLvlRow;
  Schema<R> s("worldbossstartlvlprop", {"ZoneID"});
  s.keyRange("ZoneID", 1, 999999, "a zone");
  s.col("ZoneID", &R::ZoneID).col("BossStartLvl", &R::BossStartLvl);
  auto result = loadTable<WorldBossStartLvlProp>(s, text, file);
  // A failed load returns its own errors here, before result.table is read.
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  // Counts rows from 1, so a level of 0 in the first row is reported as row 1 with its ZoneID.
  int rowNo = 0;
  for (const R& row : result.table->rows_) {
    ++rowNo;
    if (row.BossStartLvl < 1)
      faults.push_back(LoadError{file, rowNo, "ZoneID " + std::to_string(row.ZoneID), "BossStartLvl",
                                 "expected a level from 1"});
  }
  if (!faults.empty()) return LoadResult<WorldBossStartLvlProp>::failure(std::move(faults));
  return result;
}

const WorldBossStartLvlProp& worldbossstartlvlprop() { return shippedTable<WorldBossStartLvlProp>(); }

}  // namespace orv::app::props
