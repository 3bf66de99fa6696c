#pragma once
// One shake of the money tree as the server reports it (any player's), read
// through the checked readers, and the names the screen gives its reward.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace orv::app::moneytree {

struct ShakeRecord {
  int64_t playerId = 0;
  std::string nickname;
  int kind = 0;         // an ERK_ kind; 0 when the record names none
  int64_t amount = 0;   // Param1
  int64_t goodsId = 0;  // Param2, for items
  int64_t xNum = 1;     // the luck multiplier; above 1 for a lucky shake
};

// Nothing (logged) for a record that is no object; unreadable fields are
// logged and read as absent.
std::optional<ShakeRecord> readShakeRecord(const nlohmann::json& rec);

// The reward's name: the item's name by language, the resource kind's
// table name, or "" for a kind without one.
std::string rewardName(int kind, int64_t goodsId);

// The colour of a reward's name on the notice line.
engine::Color3B rewardColour(int kind, int64_t goodsId);

}  // namespace orv::app::moneytree
