#pragma once
// The battle's draws with a bound that need not be a whole number (a wander
// span is a distance): the bound is floored, and one below 1 gives 0 without
// a draw, so a short span never moves the sequence.
#include <cmath>
#include <cstdint>

#include "base/Random.h"

namespace orv::app::battle {

// A whole number from 0 to floor(bound) - 1; a bound past any field is cut
// to one that still fits a whole number.
inline double reseedBelow(Random& random, double bound) {
  constexpr double kMaxBound = 1e9;
  if (!(bound >= 1)) return 0;
  if (bound > kMaxBound) bound = kMaxBound;
  return static_cast<double>(random.below(static_cast<int64_t>(std::floor(bound))));
}

// a plus a draw below b - a; a itself, without a draw, unless b > a.
inline double randomRangReal(Random& random, double a, double b) {
  if (!(b > a)) return a;
  return a + reseedBelow(random, b - a);
}

}  // namespace orv::app::battle
