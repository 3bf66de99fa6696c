/*
 * Loads the rates at which floors offer a given number of secret areas. Each rate is checked alone
 * in the row loop, and their sum is checked once the loop has ended.
 */
#include "app/props/towersanumprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<TowerSaNumProp> TowerSaNumProp::load(std::string_view text, const std::string& file) {
  using R = TowerSaNumRow;
  Schema<R> s("towersanumprop", {"SecretAreaNum"});
  s.keyRange("SecretAreaNum", 1, 3, "a number of secret areas");
  s.col("SecretAreaNum", &R::SecretAreaNum).col("Rate", &R::Rate);
  auto result = loadTable<TowerSaNumProp>(s, text, file);
  if (!result.ok()) return result;

  std::vector<LoadError> faults;
  int rowNo = 0, total = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    if (row.Rate < 0 || row.Rate > 100)
      faults.push_back(LoadError{file, rowNo, "SecretAreaNum " + std::to_string(row.SecretAreaNum), "Rate",
                                 "expected a percent of 0 to 100"});
    total += row.Rate;
  }
  // The sum may stay below 100 but not pass it: rates of 30 and 10 load, 70 and 40 make 110 and
  // are refused. The fault names no row because no single rate is to blame.
  if (total > 100) faults.push_back(LoadError{file, 0, "", "Rate", "expected the rates to add up to at most 100"});
  if (!faults.empty()) return LoadResult<TowerSaNumProp>::failure(std::move(faults));
  return result;
}

const TowerSaNumProp& towersanumprop() { return shippedTable<TowerSaNumProp>(); }

}  // namespace orv::app::props
