#include "base/Runtime.h"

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
}  // namespace

Clock& clock() { return gClock ? *gClock : systemClock(); }
Random& rng() { return gRandom ? *gRandom : defaultRandom(); }

ScopedRuntime::ScopedRuntime(Clock& c, Random& r) : prevClock_(gClock), prevRandom_(gRandom) {
  gClock = &c;
  gRandom = &r;
}

ScopedRuntime::~ScopedRuntime() {
  gClock = prevClock_;
  gRandom = prevRandom_;
}

}  // namespace orv
