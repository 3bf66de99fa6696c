#include "world/ServerClock.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace orv::devserver::world {

int64_t ServerClock::nowSecs() const {
  return static_cast<int64_t>(std::floor(wall_.deviceSeconds())) + offset_;
}

int64_t ServerClock::dayOf(int64_t epochSecs) const {
  const int64_t local = epochSecs + static_cast<int64_t>(zoneHours_) * 3600;
  return local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
}

std::string ServerClock::describe(int64_t epochSecs) const {
  const std::time_t local = static_cast<std::time_t>(epochSecs + static_cast<int64_t>(zoneHours_) * 3600);
  std::tm tm{};
  gmtime_r(&local, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

std::optional<int64_t> parseClockStep(std::string_view text) {
  if (text == "0" || text == "reset") return 0;
  if (text.empty()) return std::nullopt;
  int64_t sign = 1;
  if (text.front() == '+' || text.front() == '-') {
    sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  int64_t unit = 1;
  if (!text.empty()) {
    switch (text.back()) {
      case 'd': unit = 86400; break;
      case 'h': unit = 3600; break;
      case 'm': unit = 60; break;
      case 's': unit = 1; break;
      default: unit = 0; break;
    }
    if (unit != 0) text.remove_suffix(1);
    else unit = 1;
  }
  int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
  constexpr int64_t kTenYears = 10LL * 366 * 86400;
  if (n > kTenYears / unit) return std::nullopt;
  return sign * n * unit;
}

}  // namespace orv::devserver::world
