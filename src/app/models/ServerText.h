#pragma once
// A text field of a server record: none when it is absent or null, and none
// with a fault noted on the reader when it is there but not a text.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/models/ServerFields.h"

namespace orv::app {

inline std::optional<std::string> serverText(const nlohmann::json& record, const char* key, ServerFieldReader& r) {
  if (!record.is_object()) return std::nullopt;
  const auto it = record.find(key);
  if (it == record.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) {
    r.fault(key, "not a text");
    return std::nullopt;
  }
  return it->get<std::string>();
}

}  // namespace orv::app
