#pragma once
// The payloads the line-up's list icons and figures post to the screen: a
// point as {x, y} and a slot value as {PlayerID, HeroID}. Written and read
// here only, so both sides keep one form; the reader checks every field.
#include <optional>

#include <nlohmann/json.hpp>

#include "app/models/FmtM.h"
#include "engine/core/Geometry.h"

namespace orv::app::lineupPayload {

nlohmann::json pointJson(engine::Vec2 p);
// {PlayerID, HeroID}; {HeroID} for a bare id; null for an empty slot.
nlohmann::json slotJson(const FmtSlot& s);

// The point under `key`, if it is {x, y} of numbers.
std::optional<engine::Vec2> pointOf(const nlohmann::json& payload, const char* key);
// The slot value under "fmtValue", if it names a player and a hero id in range.
std::optional<FmtSlot> slotOf(const nlohmann::json& payload);

}  // namespace orv::app::lineupPayload
