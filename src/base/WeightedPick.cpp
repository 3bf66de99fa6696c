/*
 * Parses the weights, then walks them with one random roll to find the chosen position.
 */
#include "base/WeightedPick.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace orv {

int weightedPick(std::string_view weights, Random& random) {
  // With this cap, millions of parts fit before the int64_t total could overflow.
  constexpr int64_t kMaxWeight = int64_t{1} << 40;
  std::vector<int64_t> parts;
  int64_t total = 0;
  size_t start = 0;
  while (start <= weights.size()) {
    size_t end = weights.find('&', start);
    if (end == std::string_view::npos) end = weights.size();
    const std::string_view part = weights.substr(start, end - start);
    int64_t w = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), w);
    if (ec != std::errc() || ptr != part.data() + part.size() || w < 0 || w > kMaxWeight) w = 0;
    // Rejected parts are still stored, as 0, so later entries keep their positions.
    parts.push_back(w);
    total += w;
    start = end + 1;
  }
  if (total <= 0) return 0;
  int64_t roll = random.below(total);
  // For "50&50&100" a roll of 120 drops to 70, then 20, and returns 3.
  for (size_t i = 0; i < parts.size(); ++i) {
    if (roll < parts[i]) return static_cast<int>(i + 1);
    roll -= parts[i];
  }
  return 0;
}

}  // namespace orv
