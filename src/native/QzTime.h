#pragma once
// Clock and random entry points of the native layer. They read the clock and
// the random sequence installed in the runtime, so tests control both.
#include <cstdint>

namespace orv {

// Device clock in whole seconds since the Unix epoch.
int64_t QzTimeSecs();
// Device clock in milliseconds since the Unix epoch.
int64_t QzTimeMilliSec();
// A whole number from 0 to n - 1 drawn from the one shared random sequence.
int64_t RandomReseed(int64_t n);

}  // namespace orv
