#pragma once
// The zone (server) list the user centre gives at login.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/ServiceRef.h"

namespace orv::app {

struct ZoneRecord {
  int64_t ZoneID = 0;
  std::string ZoneName;
  std::string IP;
  std::string Domain;
  int Port = 0;
};

class Zone {
 public:
  // Takes the zone records of the user centre's answer; malformed ones are logged and skipped.
  void init(const nlohmann::json& allZone);
  const std::vector<ZoneRecord>& zones() const { return zones_; }
  std::optional<ZoneRecord> find(int64_t zoneId) const;

 private:
  std::vector<ZoneRecord> zones_;
};

inline ServiceRef<Zone> ZoneM{"ZoneM"};

}  // namespace orv::app
