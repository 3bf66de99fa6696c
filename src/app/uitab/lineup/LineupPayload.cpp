/*
 * Converts points and slot values to JSON and back, with readers that return nothing instead of
 * throwing on a wrong shape. The two slot functions are not mirror images: a bare id is written
 * without PlayerID, and slotOf, which requires one, reads it as no value.
 */
#include "app/uitab/lineup/LineupPayload.h"

namespace orv::app::lineupPayload {

namespace {
constexpr int64_t kMaxHeroId = 1000000;
}  // namespace

nlohmann::json pointJson(engine::Vec2 p) { return {{"x", p.x}, {"y", p.y}}; }

nlohmann::json slotJson(const FmtSlot& s) {
  if (const SlotRecord* r = s.record()) return {{"PlayerID", r->PlayerID}, {"HeroID", r->HeroID}};
  if (auto bare = s.bareId()) return {{"HeroID", *bare}};
  return nullptr;
}

std::optional<engine::Vec2> pointOf(const nlohmann::json& payload, const char* key) {
  if (!payload.is_object() || !payload.contains(key)) return std::nullopt;
  const nlohmann::json& p = payload[key];
  if (p.is_object() && p.contains("x") && p.contains("y") && p["x"].is_number() && p["y"].is_number())
    return engine::Vec2{p["x"].get<float>(), p["y"].get<float>()};
  return std::nullopt;
}

std::optional<FmtSlot> slotOf(const nlohmann::json& payload) {
  if (!payload.is_object() || !payload.contains("fmtValue") || !payload["fmtValue"].is_object()) return std::nullopt;
  const nlohmann::json& v = payload["fmtValue"];
  if (!v.contains("HeroID") || !v["HeroID"].is_number_integer() || !v.contains("PlayerID") ||
      !v["PlayerID"].is_number_integer())
    return std::nullopt;
  // The range is checked in 64 bits before narrowing; cast first, 4294967297 would typically turn
  // into hero 1 and pass.
  const int64_t hero = v["HeroID"].get<int64_t>();
  if (hero <= 0 || hero > kMaxHeroId) return std::nullopt;
  return FmtSlot{SlotRecord{v["PlayerID"].get<int64_t>(), static_cast<int>(hero)}};
}

}  // namespace orv::app::lineupPayload
