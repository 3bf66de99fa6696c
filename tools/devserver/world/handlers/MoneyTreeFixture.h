#pragma once
// The money tree's other shakers, the "MoneyTree" section of activities.json:
//
//   "MoneyTree": {"ShakeEverySecs": 20,
//                 "Shakers": [{"PlayerID": 10003, "Nickname": "Cinder", "VipLvl": 4}, ...]}
//
// While the money tree runs, each player in the game is sent one of these
// players' shakes every ShakeEverySecs of the server's clock, going round
// the list; the reward comes from the shaker's VIP box.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orv::devserver::world {

inline constexpr std::size_t kMaxMoneyTreeShakers = 50;

struct MoneyTreeShaker {
  int64_t playerId = 0;
  std::string nickname;
  int vipLvl = 0;
};

struct MoneyTreeOthers {
  int64_t everySecs = 20;
  std::vector<MoneyTreeShaker> shakers;
};

// The section read; nothing with the fault (without the file name).
std::optional<MoneyTreeOthers> readMoneyTreeOthers(const nlohmann::json& section, std::string& fault);

}  // namespace orv::devserver::world
