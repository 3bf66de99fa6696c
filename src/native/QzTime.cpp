/*
 * Forwards time and random requests to the runtime, dividing milliseconds into seconds.
 */
#include "native/QzTime.h"

#include "base/Runtime.h"

namespace orv {

int64_t QzTimeSecs() { return clock().deviceMillis() / 1000; }
int64_t QzTimeMilliSec() { return clock().deviceMillis(); }
int64_t RandomReseed(int64_t n) { return rng().below(n); }

}  // namespace orv
