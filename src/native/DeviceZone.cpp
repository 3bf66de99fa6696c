/*
 * Answers with an installed zone if there is one, and otherwise works the system's out afresh on
 * each call.
 */
#include "native/DeviceZone.h"

#include <ctime>
#include <optional>

#include "base/Runtime.h"

namespace orv {
namespace {
std::optional<DeviceZone>& installed() {
  static std::optional<DeviceZone> z;
  return z;
}

DeviceZone systemZone() {
  time_t now = static_cast<time_t>(clock().deviceMillis() / 1000);
  tm local{};
  localtime_r(&now, &local);
  DeviceZone z;
  z.daylightSaving = local.tm_isdst > 0;
  // tm_gmtoff already includes daylight saving: 7200 in summer at UTC+1 is stored as 3600 plus the
  // flag.
  z.standardOffsetSeconds = local.tm_gmtoff - (z.daylightSaving ? 3600 : 0);
  return z;
}
}  // namespace

DeviceZone deviceZone() { return installed() ? *installed() : systemZone(); }

// Remembers the zone it replaces, so nested scopes must end in reverse order.
ScopedDeviceZone::ScopedDeviceZone(DeviceZone zone)
    : hadPrevious_(installed().has_value()), previous_(installed().value_or(DeviceZone{})) {
  installed() = zone;
}

ScopedDeviceZone::~ScopedDeviceZone() {
  if (hadPrevious_) installed() = previous_;
  else installed().reset();
}

}  // namespace orv
