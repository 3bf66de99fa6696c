/*
 * Turns the user centre's zone list into a map keyed by id and answers lookups from it. init
 * replaces the whole map, and the lookups return copies that stay valid after the next init.
 */
#include "app/ZoneM.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "app/common/LangM.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

void Zone::init(const nlohmann::json& allZone) {
  // Cleared before the check, so an answer that is not a list leaves no zones rather than the old
  // ones.
  zoneLst_.clear();
  if (!allZone.is_array()) {
    logError("ZoneM.init: the zone list is not a list");
    return;
  }
  if (allZone.size() > kMaxZones) logError("ZoneM.init: %zu zones; only the first %zu are kept", allZone.size(), kMaxZones);
  size_t taken = 0;
  for (auto& z : allZone) {
    // Skipped records count towards the limit too: of 10001 records the last is never looked at,
    // even if others were dropped.
    if (taken++ == kMaxZones) break;
    auto id = platform::readInt(z, "ZoneID", INT64_MIN, INT64_MAX, "ZoneM.init");
    if (!id.present()) {
      logError("ZoneM.init: a zone record without a whole ZoneID was skipped");
      continue;
    }
    ZoneRecord r;
    r.ZoneID = *id.value;
    auto text = [&](const char* k) { return platform::readString(z, k, "ZoneM.init").valueOr(""); };
    r.ZoneName = text("ZoneName");
    // Stays absent when it cannot be read, unlike the texts, which become empty.
    r.ZoneState = platform::readInt(z, "ZoneState", INT64_MIN, INT64_MAX, "ZoneM.init").value;
    r.IsNew = platform::readInt(z, "IsNew", INT64_MIN, INT64_MAX, "ZoneM.init").value;
    r.IP = text("IP");
    r.Domain = text("Domain");
    // 0 when absent or unusable: connecting to it then fails with a clear event.
    r.Port = static_cast<int>(platform::readInt(z, "Port", 0, 65535, "ZoneM.init").valueOr(0));
    zoneLst_[r.ZoneID] = std::move(r);
  }
}

std::optional<ZoneRecord> Zone::getZoneInfo(int64_t id) const {
  auto it = zoneLst_.find(id);
  if (it == zoneLst_.end()) return std::nullopt;
  return it->second;
}

std::string Zone::getZoneName(std::optional<int64_t> zoneId) const {
  auto z = zoneId ? getZoneInfo(*zoneId) : std::nullopt;
  return z ? z->ZoneName : getLangTxt(kUnknownZone);
}

std::vector<ZoneRecord> Zone::zones() const {
  std::vector<ZoneRecord> out;
  out.reserve(zoneLst_.size());
  // The map iterates by ascending key, which gives the promised order without a sort.
  for (auto& [id, z] : zoneLst_) out.push_back(z);
  return out;
}

}  // namespace orv::app
