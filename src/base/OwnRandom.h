#pragma once
// A random sequence that one consumer keeps to itself (the glow of an icon,
// say), so that its draws do not move along the sequence that others draw
// from, nor theirs its own. The first time it is drawn under each installed
// runtime it is seeded from the random source in force without drawing from
// it (the next output of a copy), mixed with the consumer's own name, so
// that two consumers seeded at the same moment still draw apart: a run on a
// fixed seed then draws the same whatever ran before it, the shared sequence
// stays where it was, and the machine's clock never decides what it draws.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Random.h"

namespace orv {

// Counts the runtimes installed and put back (kept by ScopedRuntime), so
// that a sequence seeded under one can tell that another is now in force.
uint64_t runtimeGeneration();

class OwnRandom {
 public:
  // `name`: the consumer's, fixed (a constant), to keep its seed its own.
  explicit OwnRandom(std::string_view name);

  // The sequence, seeded afresh when the runtime in force has changed since
  // it was last seeded. A seed set on it holds until the runtime changes.
  Random& get();

 private:
  uint32_t salt_;
  Random random_;
  std::optional<uint64_t> seededUnder_;  // absent: not seeded yet
};

}  // namespace orv
