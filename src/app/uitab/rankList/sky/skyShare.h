#pragma once
// The sky-arena share of a player: his sky score as a percentage of his
// zone's total score, with two decimals rounded half up ("12.50%"). A zone
// whose total is 0 (or unknown) shares nothing: "0.00%". Whole-number
// arithmetic, so that a shown figure never depends on binary fractions.
#include <cstdint>
#include <string>

namespace orv::app {

// The largest score the share reads; larger figures are refused by the readers.
inline constexpr int64_t kSkyShareMaxScore = int64_t{1} << 40;

std::string skyShareText(int64_t score, int64_t total);

}  // namespace orv::app
