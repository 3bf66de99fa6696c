#pragma once
// The clock and the random sequence in force. Production installs the system
// clock at start; tests install a VirtualClock and a fixed seed with
// ScopedRuntime so that every timed rule runs exactly.
#include "base/Clock.h"
#include "base/Random.h"

namespace orv {

Clock& clock();
Random& rng();

class ScopedRuntime {
 public:
  ScopedRuntime(Clock& c, Random& r);
  ~ScopedRuntime();
  ScopedRuntime(const ScopedRuntime&) = delete;
  ScopedRuntime& operator=(const ScopedRuntime&) = delete;

 private:
  Clock* prevClock_;
  Random* prevRandom_;
};

}  // namespace orv
