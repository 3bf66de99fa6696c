/*
 * Derives seconds, local days and readable times from the server's clock, and parses the texts
 * that move it. Divisions round down, so moments before 1970 fall in the right second and day.
 */
#include "world/ServerClock.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace orv::devserver::world {

namespace {
// Plain division rounds towards zero: -1500 by 1000 would give -1, while this gives -(2499 / 1000)
// = -2.
int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

int64_t ServerClock::nowSecs() const { return floorDiv(nowMillis(), 1000); }

int64_t ServerClock::offsetSecs() const { return floorDiv(offsetMillis_.load(), 1000); }

int64_t ServerClock::dayOf(int64_t epochSecs) const {
  const int64_t local = epochSecs + static_cast<int64_t>(zoneHours_) * 3600;
  return local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
}

std::string ServerClock::describe(int64_t epochSecs) const {
  const std::time_t local = static_cast<std::time_t>(epochSecs + static_cast<int64_t>(zoneHours_) * 3600);
  std::tm tm{};
  // The zone is already added, so the UTC conversion prints local time whatever the machine's
  // zone.
  gmtime_r(&local, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

std::optional<ClockStep> parseClockStep(std::string_view text) {
  if (text == "reset") return ClockStep{true, 0, std::nullopt};
  constexpr std::string_view kMidnight = "midnight-";
  if (text.substr(0, kMidnight.size()) == kMidnight) {
    const std::string_view rest = text.substr(kMidnight.size());
    if (rest.empty() || rest.front() == '+' || rest.front() == '-') return std::nullopt;
    auto before = parseClockStep(rest);
    // The rest must be a plain span under a day: "midnight-30m" gives 1800 seconds before
    // midnight, while "midnight-24h" is refused.
    if (!before || before->reset || before->beforeMidnight || before->millis != 0 || before->secs >= 86400) return std::nullopt;
    return ClockStep{false, 0, before->secs};
  }
  int64_t sign = 1;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  constexpr std::string_view kMs = "ms";
  // Tested before the one-letter units, or "500ms" would lose its "s" and fail on "500m".
  const bool millis = text.size() > kMs.size() && text.substr(text.size() - kMs.size()) == kMs;
  if (millis) text.remove_suffix(kMs.size());
  int64_t unit = 1;
  if (!millis && !text.empty()) {
    const char last = text.back();
    unit = last == 'd' ? 86400 : last == 'h' ? 3600 : last == 'm' ? 60 : 1;
    if (last == 'd' || last == 'h' || last == 'm' || last == 's') text.remove_suffix(1);
  }
  int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
  constexpr int64_t kTenYears = 10LL * 366 * 86400;
  if (millis) {
    if (n / 1000 > kTenYears) return std::nullopt;
    return ClockStep::ofMillis(sign * n);
  }
  // Dividing the limit keeps n * unit from overflowing: for "d" n may reach 3660.
  if (n > kTenYears / unit) return std::nullopt;
  return ClockStep{false, sign * n * unit, std::nullopt};
}

}  // namespace orv::devserver::world
