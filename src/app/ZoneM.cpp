#include "app/ZoneM.h"

#include "base/Log.h"

namespace orv::app {

void Zone::init(const nlohmann::json& allZone) {
  zones_.clear();
  if (!allZone.is_array()) {
    logError("ZoneM.init: the zone list is not a list");
    return;
  }
  for (auto& z : allZone) {
    if (!z.is_object() || !z.contains("ZoneID") || !z["ZoneID"].is_number_integer()) {
      logError("ZoneM.init: a zone record without a whole ZoneID was skipped");
      continue;
    }
    ZoneRecord r;
    r.ZoneID = z["ZoneID"].get<int64_t>();
    auto text = [&](const char* k) { return z.contains(k) && z[k].is_string() ? z[k].get<std::string>() : ""; };
    r.ZoneName = text("ZoneName");
    r.IP = text("IP");
    r.Domain = text("Domain");
    r.Port = z.contains("Port") && z["Port"].is_number_integer() ? z["Port"].get<int>() : 0;
    zones_.push_back(std::move(r));
  }
}

std::optional<ZoneRecord> Zone::find(int64_t id) const {
  for (auto& z : zones_)
    if (z.ZoneID == id) return z;
  return std::nullopt;
}

}  // namespace orv::app
