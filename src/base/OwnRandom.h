#pragma once
// A random sequence that one consumer keeps to itself (the glow of an icon,
// say), so that its draws do not move along the sequence that others draw
// from, nor theirs its own. It takes one output of the random source in
// force as its seed the first time it is drawn under each installed runtime:
// a run on a fixed seed then draws the same whatever ran before it, and the
// machine's clock never decides what it draws.
#include <cstdint>
#include <optional>

#include "base/Random.h"

namespace orv {

// Counts the runtimes installed and put back (kept by ScopedRuntime), so
// that a sequence seeded under one can tell that another is now in force.
uint64_t runtimeGeneration();

class OwnRandom {
 public:
  // The sequence, seeded afresh when the runtime in force has changed since
  // it was last seeded. A seed set on it holds until the runtime changes.
  Random& get();

 private:
  Random random_;
  std::optional<uint64_t> seededUnder_;  // absent: not seeded yet
};

}  // namespace orv
