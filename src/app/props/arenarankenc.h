#pragma once
// The arena's daily rewards by band of rank: coins, diamonds and warrior
// medals, each a formula of the rank r held at the day's end. The bands run
// on from rank 1 without gap or overlap, so a rank has at most one reward.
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

struct ArenaRankEncRow {
  int MinRank = 0;  // the band's first rank (the key)
  int MaxRank = 0;  // its last rank, included
  LevelFormula EncCoin;   // of r
  LevelFormula EncGold;   // of r
  LevelFormula EncMedal;  // of r
};

// The three rewards evaluated at one rank (not yet rounded for showing).
struct ArenaRankReward {
  double EncCoin = 0, EncGold = 0, EncMedal = 0;
};

struct ArenaRankBand {
  int64_t min = 0, max = 0;
  bool operator==(const ArenaRankBand&) const = default;
};

class ArenaRankEnc : public KeyedTable<ArenaRankEncRow, 1> {
 public:
  static constexpr std::string_view kName = "arenarankenc";
  static LoadResult<ArenaRankEnc> load(std::string_view text, const std::string& file);

  // The band holding the rank; none outside every band.
  const ArenaRankEncRow* bandOf(int64_t rank) const;
  // The rewards at the rank; none when no band holds it.
  std::optional<ArenaRankReward> getEncProp(int64_t rank) const;
  // The first and last rank of the rank's band; none when no band holds it.
  std::optional<ArenaRankBand> getBetweenProp(int64_t rank) const;
};

const ArenaRankEnc& arenarankenc();

// The bands start at rank 1 and follow one another without gap or overlap,
// and every reward is a number of at least 0 at both ends of its band.
std::vector<LoadError> checkArenaRankBands(const ArenaRankEnc& table, const std::string& file);
std::vector<LoadError> checkArenaRankBands(TableSet& set);

}  // namespace orv::app::props
