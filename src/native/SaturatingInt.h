#pragma once
// Whole-number arithmetic on 64-bit seconds that stops at the ends of the
// range instead of overflowing. Times come from the server and from the
// device; a hostile or broken value must give a wrong-but-bounded result,
// never undefined behaviour.
#include <cstdint>
#include <limits>

namespace orv {

inline constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
inline constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

constexpr int64_t satAdd(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kInt64Max : kInt64Min;
  return r;
}

constexpr int64_t satSub(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? kInt64Max : kInt64Min;
  return r;
}

constexpr int64_t satMul(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? kInt64Min : kInt64Max;
  return r;
}

// a + n * unit, computed exactly and then saturated, so a step of many units
// from any start lands where the true result is, or at the nearest end.
constexpr int64_t satAddScaled(int64_t a, int64_t n, int64_t unit) {
  __extension__ typedef __int128 Wide;
  const Wide r = static_cast<Wide>(a) + static_cast<Wide>(n) * static_cast<Wide>(unit);
  if (r > static_cast<Wide>(kInt64Max)) return kInt64Max;
  if (r < static_cast<Wide>(kInt64Min)) return kInt64Min;
  return static_cast<int64_t>(r);
}

}  // namespace orv
