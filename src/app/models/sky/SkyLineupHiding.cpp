#include "app/models/sky/SkyLineupHiding.h"

#include <algorithm>

namespace orv::app {

std::optional<int> skyRankBracket(int64_t rank, int64_t total) {
  if (rank < 1 || total <= 0) return std::nullopt;
  // Bounded first: the products below stay far from overflow.
  total = std::min<int64_t>(total, int64_t{1} << 40);
  const int64_t b1 = total * 10 / 100, b2 = total * 30 / 100, b3 = total * 65 / 100;
  if (rank <= b1) return 1;
  if (rank >= b1 + 1 && rank <= b2) return 2;
  if (rank >= b2 + 1 && rank <= b3) return 3;
  return std::nullopt;
}

bool skyLineupHidden(int64_t rank, int64_t lineupIdx, int64_t total) {
  if (lineupIdx < 1 || lineupIdx > 3) return true;
  const auto bracket = skyRankBracket(rank, total);
  if (!bracket) return true;
  // Bracket 1 shows all three, bracket 2 the first two, bracket 3 the first.
  return lineupIdx > 4 - *bracket;
}

}  // namespace orv::app
