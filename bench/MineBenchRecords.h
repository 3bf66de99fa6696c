/*
 * Builds one JSON record from a position, a player id and a start time; its other values are
 * fixed, so two records differ only through these three.
 */
#pragma once
// The mine benchmarks' records: one occupied position of a shared mine.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace orv::bench {

inline nlohmann::json mineBenchPosition(int pos, int64_t playerId, int64_t start) {
  // Player 42 gets the nickname P42, and `start` fills both StartMineT and LstCountT.
  return {{"Pos", pos},
          {"Idx", 1},
          {"PlayerIf", {{"PlayerID", playerId}, {"Nickname", "P" + std::to_string(playerId)}, {"MID", 1}, {"Lvl", 30}}},
          {"HeroFmt", {{"HeroLst", {{{"HeroID", 3}, {"Star", 2}, {"Color", 3}, {"Lvl", 30}}}}}},
          {"Power", 5000},
          {"ReHeroID", 3},
          {"AddValue", 10},
          {"StartMineT", start},
          {"LstCountT", start},
          {"LJEncRes", 0},
          {"BeRobRes", 0}};
}

}  // namespace orv::bench
