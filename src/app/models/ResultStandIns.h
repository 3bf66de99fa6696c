#pragma once
// What the battle results ask of the climb tower while its own model is not built: the
// operations the result routing and the result screens call, each keeping
// what it was given (tests set the rest).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::app {

// What the climb tower keeps of its last fight.
struct TowerFightRecord {
  std::optional<nlohmann::json> battleOverData;
  std::optional<int64_t> btTime, monsterNum, btHeroNum;
  std::optional<nlohmann::json> monsterIf, heroInfoByChange, mcryLastHM;
  int secretType = 0;
};

// The mines are app/models/mine/MineM.h.

}  // namespace orv::app
