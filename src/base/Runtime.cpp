/*
 * Serves the clock and random generator in force, with lazily built defaults while none is
 * installed. Nested scopes must end in reverse order, since each restores the pointers it saved.
 */
#include "base/Runtime.h"

#include "base/OwnRandom.h"

namespace orv {
namespace {
SystemClock& systemClock() {
  static SystemClock c;
  return c;
}
Random& defaultRandom() {
  static Random r(static_cast<uint32_t>(systemClock().deviceMillis()));
  return r;
}
Clock* gClock = nullptr;
Random* gRandom = nullptr;
uint64_t gGeneration = 0;
}  // namespace

Clock& clock() { return gClock ? *gClock : systemClock(); }
Random& rng() { return gRandom ? *gRandom : defaultRandom(); }
uint64_t runtimeGeneration() { return gGeneration; }

ScopedRuntime::ScopedRuntime(Clock& c, Random& r) : prevClock_(gClock), prevRandom_(gRandom) {
  gClock = &c;
  gRandom = &r;
  ++gGeneration;
}

ScopedRuntime::~ScopedRuntime() {
  gClock = prevClock_;
  gRandom = prevRandom_;
  // Ending a scope counts as a change too, just like starting one.
  ++gGeneration;
}

}  // namespace orv
