#pragma once
// A tester's arena challenge (a tester's client, ORVANE_DEV_TOOLS): once the player
// has entered the main city, the challenge of the file's opponent opens its
// versus layer on the main city and asks the game server for the battle.
//
//   {"EnemyID": 2002, "Nickname": "Rook",
//    "Heroes": [{"id": 3, "lvl": 5, "color": 10, "star": 1}]}
#include <optional>
#include <string>

#include "app/uitab/battlePrepare/basePvpLoading.h"

namespace orv::app {

inline constexpr double kDevArenaPoll = 0.5;

struct DevArena {
  int64_t enemyId = 0;
  std::string nickname;
  std::vector<PvpLoadingHero> heroes;
};

// The file read, or none with the fault.
std::optional<DevArena> readDevArena(const std::string& file, std::string& fault);
// The challenge's loading data: the player and the campaign line-up's own
// heroes against the file's opponent.
PvpLoadingData devArenaData(const DevArena& arena);
// Waits for the main city (polling on the global scheduler), then opens the
// challenge once.
void scheduleDevArena(DevArena arena);

}  // namespace orv::app
