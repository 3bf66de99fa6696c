/*
 * Reads the system's clocks for the running client, and steps the virtual one by hand.
 */
#include "base/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace orv {

double SystemClock::deviceSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::deviceMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::processSeconds() const {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double SystemClock::monotonicSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

VirtualClock::VirtualClock(int64_t startEpochMillis) : wallMs_(startEpochMillis) {}

// Whole milliseconds move to wallMs_ and the rest waits in wallFrac_: three steps of 0.0004 s add
// 1 ms and leave 0.2. The small 1e-6 keeps a sum such as 0.9999999 from being floored to 0.
void VirtualClock::advance(double seconds) {
  mono_ += seconds;
  process_ += seconds;
  wallFrac_ += seconds * 1000.0;
  double whole = std::floor(wallFrac_ + 1e-6);
  wallMs_ += static_cast<int64_t>(whole);
  wallFrac_ -= whole;
}

}  // namespace orv
