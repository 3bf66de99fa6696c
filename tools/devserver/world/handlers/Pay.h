#pragma once
// Pays one reward (kind, amount, goods id) into a player's record and gives
// the client's reward record of it: {ID, CurValue (the new total), Param2,
// Param3}. Kinds the record keeps no total of (heroes, skill points,
// plunder energy) give nothing and change nothing.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

std::optional<nlohmann::json> payReward(PlayerRecord& p, int kind, int64_t amount, int64_t goodsId);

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
