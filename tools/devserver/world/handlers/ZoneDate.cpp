/*
 * Adds a fixed zone offset to epoch seconds so that UTC arithmetic yields the server's calendar;
 * starts are shifted back to epoch seconds.
 */
#include "world/handlers/ZoneDate.h"

#include <ctime>

namespace orv::devserver::world {

ZoneDate zoneDate(int64_t epochSecs, int zoneHours) {
  const std::time_t local = static_cast<std::time_t>(epochSecs + static_cast<int64_t>(zoneHours) * 3600);
  std::tm tm{};
  gmtime_r(&local, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

int64_t dayStart(int64_t epochSecs, int zoneHours) {
  const int64_t local = epochSecs + static_cast<int64_t>(zoneHours) * 3600;
  // Rounds down before 1970 too: local -1 gives -(86400 / 86400) = -1, where plain division would
  // give 0, a day late.
  const int64_t day = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
  return day * 86400 - static_cast<int64_t>(zoneHours) * 3600;
}

int64_t monthStart(int64_t epochSecs, int zoneHours) {
  const ZoneDate d = zoneDate(epochSecs, zoneHours);
  return dayStart(epochSecs, zoneHours) - static_cast<int64_t>(d.day - 1) * 86400;
}

}  // namespace orv::devserver::world
