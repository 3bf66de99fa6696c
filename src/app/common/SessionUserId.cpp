#include "app/common/SessionUserId.h"

#include <nlohmann/json.hpp>

namespace orv::app {

nlohmann::json SessionUserId::toJson() const {
  if (auto* n = std::get_if<int64_t>(&value_)) return *n;
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  return nullptr;
}

void to_json(nlohmann::json& j, const SessionUserId& id) { j = id.toJson(); }

}  // namespace orv::app
