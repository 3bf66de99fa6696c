#pragma once
// How a zone's state reads on the zone panels, and the zone record as the
// zone rows post it on the bus.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/ZoneM.h"
#include "engine/core/Geometry.h"

namespace orv::app {

struct ZoneStateText {
  std::string text;  // looked up
  engine::Color3B color;
};

// The state's text and colour (an unknown state: no text, grey).
ZoneStateText zoneStateText(std::optional<int64_t> state);
// The same, or "推荐" in green when the zone is new (IsNew not 0).
ZoneStateText zoneStateOrNew(const ZoneRecord& zone);

// The record as a LOGIN_SEL_ZONE payload carries it.
nlohmann::json zoneToJson(const ZoneRecord& zone);

}  // namespace orv::app
