#pragma once
// The zone (game-server) list the user centre gives at login, keyed by zone
// id: a later record with the same id replaces the earlier one.
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/ServiceRef.h"

namespace orv::app {

struct ZoneRecord {
  int64_t ZoneID = 0;
  std::string ZoneName;
  // The zone's state and new-zone mark as the list shows them; absent when
  // the record carried none (or none that could be read).
  std::optional<int64_t> ZoneState;
  std::optional<int64_t> IsNew;
  std::string IP;
  std::string Domain;
  int Port = 0;
};

class Zone {
 public:
  static constexpr const char* kUnknownZone = "未知区域";
  // A list longer than this is cut there (logged): no user centre has that many zones.
  static constexpr size_t kMaxZones = 10000;

  // Rebuilds the list from the zone records of the user centre's answer;
  // malformed records are logged and skipped.
  void init(const nlohmann::json& allZone);
  // The record of a zone, or nothing.
  std::optional<ZoneRecord> getZoneInfo(int64_t zoneId) const;
  // The zone's name, or the looked-up "未知区域" when the zone is not in the
  // list (or no zone is given).
  std::string getZoneName(std::optional<int64_t> zoneId) const;
  // The records by ascending zone id.
  std::vector<ZoneRecord> zones() const;
  const std::map<int64_t, ZoneRecord>& zoneLst() const { return zoneLst_; }

 private:
  std::map<int64_t, ZoneRecord> zoneLst_;
};

inline ServiceRef<Zone> ZoneM{"ZoneM"};

}  // namespace orv::app
