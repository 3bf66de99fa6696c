#include "base/Random.h"

namespace orv {

int64_t Random::below(int64_t n) {
  if (n <= 0) return 0;
  const uint64_t bound = static_cast<uint64_t>(n);
  if (bound <= (uint64_t{1} << 32)) {
    // The high half of raw * n: every raw output maps to one value below n.
    return static_cast<int64_t>((static_cast<uint64_t>(raw()) * bound) >> 32);
  }
  const uint64_t hi = raw();
  const uint64_t wide = (hi << 32) | raw();
  return static_cast<int64_t>((static_cast<unsigned __int128>(wide) * bound) >> 64);
}

double Random::unit() { return static_cast<double>(raw()) * (1.0 / 4294967296.0); }

}  // namespace orv
