#pragma once
// The battle-end fixture (battleend.json): what the fights of each mode
// pay and the values the answers carry that this server does not compute
// (the arena's fights are the arena's own, arena.json).
//
//   {"instance":  {"Coin": 50, "PlayerExp": 20, "HeroExp": 15, "Items": [{"ID": 12001, "Num": 2}]},
//    "worldBoss": {"MaxHP": 100000, "BossLvl": 3},
//    "series":    {"Rank": 3, "HTRank": 2, "ChlgRlt": "1110"}}
//
// Every section and key may be left out (nothing is paid, the defaults
// stand). Without the file every fight pays nothing.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace orv::devserver {

inline constexpr std::size_t kMaxBattleEndItems = 20;

// "" when the fixture passes, else the fault (without the file name).
std::string checkBattleEndFixture(const nlohmann::json& fixture);

}  // namespace orv::devserver
