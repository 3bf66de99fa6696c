#pragma once
// What the readers of record cells (wave entries, guide steps) share: the
// text of a field that does not read, and the whole-number test.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/JsonDescribe.h"

namespace orv::app::props::record_cells {

// "\"Field\" expected <what>, found <the value, shortened>".
inline std::string fault(const std::string& field, const char* what, const nlohmann::json& found) {
  return "\"" + field.substr(0, 40) + "\" expected " + what + ", found " + describeJson(found, 37);
}

// A whole number from lo to hi; false (out untouched) for anything else.
inline bool wholeWithin(const nlohmann::json& j, int lo, int hi, int& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return false;
  out = static_cast<int>(d);
  return true;
}

}  // namespace orv::app::props::record_cells
