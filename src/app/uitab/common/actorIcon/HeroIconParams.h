#pragma once
// The record every unit portrait is built from. Every field is optional: an
// absent field leaves its part out (or, when a built icon is given a record
// again, unchanged).
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace orv::app {

struct HeroIconParams {
  static constexpr float kDefaultWidth = 110;
  static constexpr int kMaxStar = 10;

  std::optional<int64_t> id;     // hero 1-999, summon 1000-9999, monster 10000-99999
  std::optional<int> bgType;     // 1 the plain plate, 2 the dark one
  std::optional<int> color;      // quality colour of the colour plate
  std::optional<int> star;       // 0 to 10; above 5 the extra stars are awakened
  std::optional<std::string> lvl;  // shown in the level badge as it stands
  std::optional<bool> boss;
  // The mercenary marker shows only for an exact true: a record read from
  // the server with 1 there is not a mercenary.
  std::optional<bool> isMecry;
  std::optional<bool> isAwaken;  // with 5 stars or more: the awakening-rank label
  std::optional<float> delWidth;  // the side in points (110)
  std::optional<double> hp, maxHp, mp;

  float side() const { return delWidth && *delWidth > 0 ? *delWidth : kDefaultWidth; }
  static std::string levelText(int64_t level) { return std::to_string(level); }

  // A record written by a screen or a server reply as JSON: numbers through
  // the checked readers, the level as a number or a text, the flags only
  // when they are booleans, the star count clamped to 0..10 and the plate to
  // 1..2 (each fault logged once).
  static HeroIconParams fromRecord(const nlohmann::json& record);
};

}  // namespace orv::app
