#pragma once
// The unit tooltip's record, carried as the TOWER_SHOW_EMENY_INFO payload:
// what a touch-information icon tells about its unit (built once from the
// icon's data) and, per touch, whether to show and where the icon's
// lower-left corner stands on screen.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace orv::app::priShop {

struct UnitTip {
  std::optional<int> id;  // none: an empty slot, nothing to tell
  std::optional<int> star, color;
  bool Boss = false;
  std::optional<int64_t> Lvl;  // the unit's own level, else its owner's
  std::optional<int> mid;      // the monster id
  std::string name;            // in the build's language; empty without a row
  bool isShow = false;
  float x = 0, y = 0;

  nlohmann::json toJson() const;
  // A payload read through the checked readers: a field of the wrong kind or
  // out of range reads as absent (logged); a payload that is no record, or
  // one to show without both coordinates, reads as a hidden tooltip.
  static UnitTip fromJson(const nlohmann::json& payload);
  bool operator==(const UnitTip&) const = default;
};

}  // namespace orv::app::priShop
