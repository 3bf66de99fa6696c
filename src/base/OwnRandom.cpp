#include "base/OwnRandom.h"

#include "base/Runtime.h"

namespace orv {

OwnRandom::OwnRandom(std::string_view name) : salt_(2166136261u) {
  // FNV-1a: the same name gives the same salt in every build and run.
  for (const char c : name) salt_ = (salt_ ^ static_cast<unsigned char>(c)) * 16777619u;
}

Random& OwnRandom::get() {
  const uint64_t now = runtimeGeneration();
  if (seededUnder_ != now) {
    Random peek = rng();
    random_.seed(peek.raw() ^ salt_);
    seededUnder_ = now;
  }
  return random_;
}

}  // namespace orv
