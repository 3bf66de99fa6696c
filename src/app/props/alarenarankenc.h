#pragma once
// The peerless arena's rank rewards: 31 bands, each stored under its first
// and its last rank, with the coins and points of holding a rank of the band
// for a number of seconds (whole hours, rounded half up, times the band's
// rate). The bands cover ranks 1 to 99999 without gap or overlap.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

class TableSet;

struct AlArenaRankEncRow {
  int MinRank = 0;         // first key
  int MaxRank = 0;         // second key, included in the band
  ArgsFormula EncAlCoin;   // of (rank, seconds)
  ArgsFormula EncAlScore;  // of (rank, seconds)

  // Whole amounts; none when the formula gives no whole number of at least 0.
  std::optional<int64_t> encAlCoin(int64_t rank, int64_t seconds) const;
  std::optional<int64_t> encAlScore(int64_t rank, int64_t seconds) const;
};

class AlArenaRankEnc : public KeyedTable<AlArenaRankEncRow, 2> {
 public:
  static constexpr std::string_view kName = "alarenarankenc";
  static constexpr int kFirstRank = 1;
  static constexpr int kLastRank = 99999;
  static constexpr size_t kBandCount = 31;
  static LoadResult<AlArenaRankEnc> load(std::string_view text, const std::string& file);

  // getProp(minRank, maxRank) (inherited): the band stored under both keys.
  // The band holding the rank; none outside 1 to 99999.
  const AlArenaRankEncRow* bandOf(int64_t rank) const;
};

const AlArenaRankEnc& alarenarankenc();

// 31 bands from 1 to 99999 in a row, without gap or overlap, each band's
// minimum not above its maximum, and each reward a whole number of at least 0
// at both ends of its band over one hour.
std::vector<LoadError> checkAlArenaRankBands(const AlArenaRankEnc& table, const std::string& file);
std::vector<LoadError> checkAlArenaRankBands(TableSet& set);

}  // namespace orv::app::props
