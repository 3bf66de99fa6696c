#pragma once
// Calendar dates and day and month starts in the server's zone.
#include <cstdint>

namespace orv::devserver::world {

// The server-zone calendar date of an epoch second.
struct ZoneDate {
  int year = 0, month = 0, day = 0;
  bool sameMonth(const ZoneDate& o) const { return year == o.year && month == o.month; }
  bool operator==(const ZoneDate&) const = default;
};
ZoneDate zoneDate(int64_t epochSecs, int zoneHours);
// The epoch second at which the server-zone month of `epochSecs` began.
int64_t monthStart(int64_t epochSecs, int zoneHours);
// The epoch second at which the server-zone day of `epochSecs` began.
int64_t dayStart(int64_t epochSecs, int zoneHours);

}  // namespace orv::devserver::world
