/*
 * Looks up server numbers only after checking that there is a record with the key, and clamps
 * doubles before they are cast to integers.
 */
#include "app/models/activity/ActivityFields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/JsonFields.h"

namespace orv::app {

std::optional<double> activityNumberAt(const nlohmann::json* rec, const char* key) {
  if (!rec || !rec->is_object()) return std::nullopt;
  auto it = rec->find(key);
  if (it == rec->end()) return std::nullopt;
  return platform::numberValue(*it);
}

std::optional<int64_t> activityWholeAt(const nlohmann::json* rec, const char* key, int64_t lo, int64_t hi) {
  if (!rec || !rec->is_object()) return std::nullopt;
  auto it = rec->find(key);
  if (it == rec->end()) return std::nullopt;
  return platform::intValue(*it, lo, hi);
}

int64_t activitySaturate(double v) {
  // Has to come before the clamp: a NaN compares false with both bounds and would pass through it
  // to the cast.
  if (std::isnan(v)) return 0;
  constexpr double kMax = static_cast<double>(kActivityMaxWhole);
  // 1e300 becomes 9e15 and -2.7 becomes -2.
  return static_cast<int64_t>(std::clamp(v, -kMax, kMax));
}

int activitySaturateInt(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace orv::app
