#pragma once
// The machine's own clock, for the crawl's bounds on real time (a server
// that never answers, a crawl that runs too long); the client runs on its
// virtual clock.
#include <chrono>

namespace orv::crawl {

inline double machineSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace orv::crawl
