/*
 * Loads the rank reward bands and refuses the table when a band is reversed or two bands share a
 * rank. The schema covers key ranges and formulas; the pass after it compares the rows with one
 * another. Gaps between bands raise no fault.
 */
#include "app/props/worldbossrankencprop.h"

#include <algorithm>
#include <vector>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<WorldBossRankEncProp> WorldBossRankEncProp::load(std::string_view text, const std::string& file) {
  using R = WorldBossRankEncRow;
  // Shared by the three rewards with a single result; the talent stone formula below gives two.
  const FormulaSignature one{{"r", "L"}, 1, ResultKind::Number};
  Schema<R> s("worldbossrankencprop", {"MinRank", "MaxRank"});
  s.keyRange("MinRank", 1, 9999, "a rank");
  s.keyRange("MaxRank", 1, 9999, "a rank");
  s.col("MinRank", &R::MinRank)
      .col("MaxRank", &R::MaxRank)
      .formula("EncCoin", &R::EncCoin, one)
      .formula("EncGold", &R::EncGold, one)
      .formula("EncBSoul", &R::EncBSoul, one)
      .formula("EncTalentStone", &R::EncTalentStone, FormulaSignature{{"r", "L"}, 2, ResultKind::Number});
  auto result = loadTable<WorldBossRankEncProp>(s, text, file);
  if (!result.ok()) return result;
  // The bands must not overlap, or a rank would have two rewards.
  std::vector<std::pair<int, int>> bands;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows_) {
    ++rowNo;
    const std::string where = "MinRank " + std::to_string(row.MinRank) + ", MaxRank " + std::to_string(row.MaxRank);
    if (row.MaxRank < row.MinRank) {
      faults.push_back(LoadError{file, rowNo, where, "MaxRank", "expected a band's worst rank from its best"});
      // A reversed band stays out of bands, so later rows are not measured against it.
      continue;
    }
    // Both ends belong to a band: 1-3 and 3-5 clash because 3 <= 3 and 1 <= 5, while 4-10 passes
    // beside 1-3 since 4 <= 3 is false.
    for (const auto& [lo, hi] : bands)
      if (row.MinRank <= hi && lo <= row.MaxRank) {
        faults.push_back(LoadError{file, rowNo, where, "MinRank", "expected bands that do not overlap"});
        // One clash is reported per row; the band is still added below, so later rows are tested
        // against it too.
        break;
      }
    bands.push_back({row.MinRank, row.MaxRank});
  }
  if (!faults.empty()) return LoadResult<WorldBossRankEncProp>::failure(std::move(faults));
  return result;
}

const WorldBossRankEncProp& worldbossrankencprop() { return shippedTable<WorldBossRankEncProp>(); }

}  // namespace orv::app::props
