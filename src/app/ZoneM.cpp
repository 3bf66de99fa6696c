#include "app/ZoneM.h"

#include <cstdint>

#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

void Zone::init(const nlohmann::json& allZone) {
  zones_.clear();
  if (!allZone.is_array()) {
    logError("ZoneM.init: the zone list is not a list");
    return;
  }
  for (auto& z : allZone) {
    auto id = platform::readInt(z, "ZoneID", INT64_MIN, INT64_MAX, "ZoneM.init");
    if (!id.present()) {
      logError("ZoneM.init: a zone record without a whole ZoneID was skipped");
      continue;
    }
    ZoneRecord r;
    r.ZoneID = *id.value;
    auto text = [&](const char* k) { return platform::readString(z, k, "ZoneM.init").valueOr(""); };
    r.ZoneName = text("ZoneName");
    r.IP = text("IP");
    r.Domain = text("Domain");
    // 0 when absent or unusable: connecting to it then fails with a clear event.
    r.Port = static_cast<int>(platform::readInt(z, "Port", 0, 65535, "ZoneM.init").valueOr(0));
    zones_.push_back(std::move(r));
  }
}

std::optional<ZoneRecord> Zone::find(int64_t id) const {
  for (auto& z : zones_)
    if (z.ZoneID == id) return z;
  return std::nullopt;
}

}  // namespace orv::app
