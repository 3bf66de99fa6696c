#pragma once
// A virtual clock and a fixed-seed random sequence, installed for one test.
#include "base/Runtime.h"

namespace orv::test {

struct VirtualRuntime {
  explicit VirtualRuntime(uint32_t seed = 12345u) : random(seed), scope(clock, random) {}
  VirtualClock clock;
  Random random;
  ScopedRuntime scope;
};

}  // namespace orv::test
