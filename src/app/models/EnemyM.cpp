/*
 * Keeps the enemy list as it was received and searches it member by member, skipping entries that
 * are not objects.
 */
#include "app/models/EnemyM.h"

#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

void EnemyStore::replace(const nlohmann::json& list, const char* what) {
  if (!list.is_array() || list.size() > kMaxMembers) {
    logError("EnemyM.%s: the enemy side is not a list of at most %zu members; it is left empty", what, kMaxMembers);
    init();
    return;
  }
  enemylst_ = list;
}

std::optional<nlohmann::json> EnemyStore::getEnemyMemberByID(int64_t id) const {
  for (const auto& m : enemylst_) {
    if (!m.is_object()) continue;
    // Both keys are tried on one member before the next, so list order outranks the kind of key.
    for (const char* key : {"ID", "HeroID"}) {
      auto it = m.find(key);
      if (it != m.end() && platform::intValue(*it) == id) return m;
    }
  }
  return std::nullopt;
}

}  // namespace orv::app
