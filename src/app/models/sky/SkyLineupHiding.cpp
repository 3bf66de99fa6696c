#include "app/models/sky/SkyLineupHiding.h"

#include "app/props/skyarenachlgplayer.h"

namespace orv::app {

std::optional<int> skyRankBracket(int64_t rank, int64_t total) {
  if (rank < 1 || total <= 0) return std::nullopt;
  const auto& table = props::skyarenachlgplayer();
  // The brackets are tried in order; the first holding the rank is its own.
  for (int bracket = 1; bracket <= 3; ++bracket) {
    const auto range = table.player(bracket, total);
    if (range && !range->empty() && range->contains(rank)) return bracket;
  }
  return std::nullopt;
}

bool skyLineupHidden(int64_t rank, int64_t lineupIdx, int64_t total) {
  if (lineupIdx < 1 || lineupIdx > 3) return true;
  const auto bracket = skyRankBracket(rank, total);
  if (!bracket) return true;
  // A formula that gives no truth value hides the line-up.
  return props::skyarenachlgplayer().player4Cli(static_cast<int>(lineupIdx), *bracket, total).value_or(true);
}

}  // namespace orv::app
