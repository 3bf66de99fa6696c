#pragma once
// The enemy line-up of the fight being started, as the battle launchers set
// it (campaign monsters, another player's HeroIf list, a tower team): the
// members are kept as they came and found by their ID or HeroID.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/ServiceRef.h"

namespace orv::app {

class EnemyStore {
 public:
  // An enemy side longer than this is refused (logged).
  static constexpr size_t kMaxMembers = 1000;

  void init() { enemylst_ = nlohmann::json::array(); }
  void clear() { init(); }
  // Replace the list; a value that is not a list (or too long) empties it.
  void setPveEnemyInfo(const nlohmann::json& list) { replace(list, "setPveEnemyInfo"); }
  void setPvpEnemyInfo(const nlohmann::json& list) { replace(list, "setPvpEnemyInfo"); }
  // The first member, in list order, whose ID or HeroID is `id`; nothing
  // when none is.
  std::optional<nlohmann::json> getEnemyMemberByID(int64_t id) const;
  const nlohmann::json& enemylst() const { return enemylst_; }

 private:
  void replace(const nlohmann::json& list, const char* what);
  nlohmann::json enemylst_ = nlohmann::json::array();
};

inline ServiceRef<EnemyStore> EnemyM{"EnemyM"};

}  // namespace orv::app
