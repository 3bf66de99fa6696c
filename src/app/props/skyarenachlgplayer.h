#pragma once
// The sky arena's brackets of challenge players by share of the season's T
// players (one row, ID 1), and the rule which line-up of a player in a
// bracket the client hides.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

// The first and last rank of a bracket, both included; empty when last < first.
struct SkyRankRange {
  int64_t first = 0, last = 0;
  bool empty() const { return last < first; }
  bool contains(int64_t rank) const { return first <= rank && rank <= last; }
  bool operator==(const SkyRankRange&) const = default;
};

struct SkyArenaChlgPlayerRow {
  int ID = 0;              // the key, 1
  LevelFormula Player1;    // of T: two results, the first and last rank
  LevelFormula Player2;    // of T
  LevelFormula Player3;    // of T
  ArgsFormula Player4Cli;  // of (lineupIdx, bracket, T): true hides the line-up
};

class SkyArenaChlgPlayer : public KeyedTable<SkyArenaChlgPlayerRow, 1> {
 public:
  static constexpr std::string_view kName = "skyarenachlgplayer";
  static constexpr int kKey = 1;
  static LoadResult<SkyArenaChlgPlayer> load(std::string_view text, const std::string& file);

  // The range of bracket 1 to 3 for T players; none for another bracket, a
  // negative T or a formula that gives no two whole numbers.
  std::optional<SkyRankRange> player(int bracket, int64_t T) const;
  // Whether line-up lineupIdx of a player in the bracket is hidden; none when
  // the formula gives no truth value.
  std::optional<bool> player4Cli(int lineupIdx, int bracket, int64_t T) const;
};

const SkyArenaChlgPlayer& skyarenachlgplayer();

}  // namespace orv::app::props
