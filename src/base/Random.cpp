#include "base/Random.h"

namespace orv {

int64_t Random::below(int64_t n) {
  if (n <= 0) return 0;
  std::uniform_int_distribution<int64_t> d(0, n - 1);
  return d(engine_);
}

double Random::unit() {
  std::uniform_real_distribution<double> d(0.0, 1.0);
  return d(engine_);
}

}  // namespace orv
