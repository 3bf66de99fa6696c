#pragma once
// Which of an opponent's three sky line-ups the player may see, by the
// opponent's rank among the season's players.
#include <cstdint>
#include <optional>

namespace orv::app {

// The rank's bracket among `total` players: 1 (top 10 %), 2 (to 30 %), 3 (to
// 65 %), or nothing.
std::optional<int> skyRankBracket(int64_t rank, int64_t total);
// Whether line-up 1 to 3 is hidden; outside 1 to 3 it is.
bool skyLineupHidden(int64_t rank, int64_t lineupIdx, int64_t total);

}  // namespace orv::app
