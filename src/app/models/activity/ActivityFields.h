#pragma once
// Checked reads of the numbers in an activity's progress record and the
// conversions of server numbers to the integers the models work with. The
// server's values are input: a NaN, an infinity, a 1e300 or a text never
// reaches a cast to an integer (which would be undefined behaviour).
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace orv::app {

// The largest magnitude an activity count, index or stamp is read with:
// well inside what a double holds exactly and an int64_t can take.
inline constexpr int64_t kActivityMaxWhole = 9'000'000'000'000'000;

// A finite number of `rec` (an object) under `key`; nothing when `rec` is no
// object, the key is absent or the value is no finite number.
std::optional<double> activityNumberAt(const nlohmann::json* rec, const char* key);
// A whole number of `rec` under `key` within [lo, hi] (3.0 counts as 3);
// nothing when absent, fractional, not a number or out of range.
std::optional<int64_t> activityWholeAt(const nlohmann::json* rec, const char* key, int64_t lo = -kActivityMaxWhole,
                                       int64_t hi = kActivityMaxWhole);
// A server number as a count: saturates at +-kActivityMaxWhole, NaN reads 0,
// the fraction is dropped.
int64_t activitySaturate(double v);
// The same into an int (ids, levels, hero counts passed to the roster).
int activitySaturateInt(double v);

}  // namespace orv::app
