#include "base/OwnRandom.h"

#include "base/Runtime.h"

namespace orv {

Random& OwnRandom::get() {
  const uint64_t now = runtimeGeneration();
  if (seededUnder_ != now) {
    random_.seed(rng().raw());
    seededUnder_ = now;
  }
  return random_;
}

}  // namespace orv
