#pragma once
// The sequence that the formula function rand draws from. It is the client's
// shared sequence unless a scope installs another: the battle installs its
// own combat sequence while it runs skill and summon hooks, so that a draw
// elsewhere in the client (an animation, a list shuffle) cannot change a
// battle's rolls.
#include "base/Random.h"

namespace orv::app::props::formula {

Random& randomSource();

class ScopedRandomSource {
 public:
  explicit ScopedRandomSource(Random& source);
  ~ScopedRandomSource();
  ScopedRandomSource(const ScopedRandomSource&) = delete;
  ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

 private:
  Random* previous_;
};

}  // namespace orv::app::props::formula
