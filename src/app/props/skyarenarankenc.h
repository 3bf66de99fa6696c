#pragma once
// The sky arena's rewards in one row: the daily and weekly sky coins of a
// rank with a score, and the coins of a robbery. The day reward may have a
// fraction (a score divided by 5): callers show it rounded, never truncated.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct SkyArenaRankEncRow {
  ArgsFormula EncSkyCoinDay;   // of (rank, score)
  ArgsFormula EncSkyCoinWeek;  // of (rank, score)
  ArgsFormula EncSkyCoinRob;   // of (a, b, row, column), row and column 1 to 3
};

class SkyArenaRankEnc : public SettingsTable<SkyArenaRankEncRow> {
 public:
  static constexpr std::string_view kName = "skyarenarankenc";
  static LoadResult<SkyArenaRankEnc> load(std::string_view text, const std::string& file);

  // None for a rank below 1 (nobody holds it) and when the formula gives no
  // finite number.
  std::optional<double> encSkyCoinDay(int64_t rank, double score) const;
  std::optional<double> encSkyCoinWeek(int64_t rank, double score) const;
  // None for a row or column outside 1 to 3 and when the formula gives no
  // finite number.
  std::optional<double> encSkyCoinRob(double a, double b, int row, int column) const;
};

const SkyArenaRankEnc& skyarenarankenc();

}  // namespace orv::app::props
