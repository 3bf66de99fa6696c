/*
 * Loads the mining durations, each with its length in seconds, its range of gold and its
 * description. Load checks each row's values first and then that all three durations are present;
 * one fault is enough to refuse the table.
 */
#include "app/props/minetimetypeprop.h"

#include <vector>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<MineTimeTypeProp> MineTimeTypeProp::load(std::string_view text, const std::string& file) {
  using R = MineTimeTypeRow;
  Schema<R> s("minetimetypeprop", {"TimeType"});
  s.keyRange("TimeType", kFirstTimeType, kLastTimeType, "a mining duration from 1 to 3");
  s.col("TimeType", &R::TimeType)
      .col("NeedMineT", &R::NeedMineT)
      .col("MinGetGold", &R::MinGetGold)
      .col("MaxGetGold", &R::MaxGetGold)
      .pair("Desc", &R::Desc);
  auto result = loadTable<MineTimeTypeProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    const std::string where = "TimeType " + std::to_string(row.TimeType);
    // A duration of 0 is refused as well as a negative one.
    if (row.NeedMineT <= 0) faults.push_back(LoadError{file, rowNo, where, "NeedMineT", "expected seconds above 0"});
    // Two tests cover three rules: with the minimum at 0 or more and the maximum not below it, the
    // maximum cannot be negative. Equal values pass, so 5 to 5 is a fixed amount.
    if (row.MinGetGold < 0 || row.MaxGetGold < row.MinGetGold)
      faults.push_back(LoadError{file, rowNo, where, "MaxGetGold", "expected 0 <= MinGetGold <= MaxGetGold"});
  }
  // Every mine the server opens has one of the three durations.
  for (int t = kFirstTimeType; t <= kLastTimeType; ++t)
    if (!result.table->getProp(t))
      faults.push_back(LoadError{file, 0, "", "TimeType", "expected a row for time type " + std::to_string(t)});
  if (!faults.empty()) return LoadResult<MineTimeTypeProp>::failure(std::move(faults));
  return result;
}

const MineTimeTypeProp& minetimetypeprop() { return shippedTable<MineTimeTypeProp>(); }

}  // namespace orv::app::props
