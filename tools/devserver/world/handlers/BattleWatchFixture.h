#pragma once
// The battle to watch (live.json): a battle the server runs on the battle
// library, as the client watches it live.
//
//   {"BSID": 77, "BattleIdx": 1, "MaxBattleNum": 1, "battle": {...}}
//
// `battle` is a battle fixture in the battle library's own form (sides,
// params with the kind as PvpType, seeds, entry, step, limit, skills),
// read by its checked reader; both sides are players whose units are heroes
// of the client's hero table.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/battle/BattleFiles.h"

namespace orv::devserver {

struct LiveFixture {
  int64_t BSID = 0;
  int64_t BattleIdx = 1;
  int64_t MaxBattleNum = 1;
  app::battle::BattleFixture battle;
};

// The fixture read, or none with the fault (without the file name).
std::optional<LiveFixture> readLiveFixture(const nlohmann::json& fixture, std::string& fault);

}  // namespace orv::devserver
