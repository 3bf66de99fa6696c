#pragma once
// The ranked arena's opponents (arena.json): the players and built-in
// opponents that hold the arena's places before any player of this world
// fights there.
//
//   {"opponents": [{"PlayerID": 20012, "Nickname": "Thistle", "Lvl": 50, "Rank": 12,
//                   "Score": 2976, "MStar": 2, "MID": 7, "VipLvl": 3, "DefPower": 2514,
//                   "HTRank": 10, "HTWS": 4, "CurWS": 1, "TltSklBag": [],
//                   "HeroIf": [{"ID": 7, "Lvl": 12, "Color": 20, "Star": 1, "FmtIdx": 2, ...hero block}]}]}
//
// Built-in opponents have ids of the built-in band (1 to 10000) and are
// numbered by their place, id = rank + 1: the client scales a built-in
// opponent's shown power by its rank and its battle by its id - 1, and the
// two agree only so. Real players have ids above 10000. Each rank and id is
// held once; every hero is a row of the client's hero table with a place
// (FmtIdx 1 to 9) of its own, at most five heroes.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orv::devserver::world {

inline constexpr std::size_t kMaxArenaOpponents = 200;
inline constexpr std::size_t kMaxArenaDefenders = 5;
inline constexpr int64_t kMaxArenaRank = 99999;

struct ArenaOpponent {
  int64_t id = 0;
  int64_t rank = 0;  // the place the fixture gives it
  nlohmann::json record;  // the checked fixture record
};

struct ArenaFixture {
  std::vector<ArenaOpponent> opponents;  // as the file lists them

  const ArenaOpponent* byId(int64_t id) const;
};

// The checks of a defence's hero blocks (1 to 5 heroes of the client's
// table, each place and hero once): "" when they pass, else the fault.
std::string checkDefenceHeroBlocks(const nlohmann::json& heroes, const std::string& what);

// The fixture read, or none with the fault (without the file name).
std::optional<ArenaFixture> readArenaFixture(const nlohmann::json& fixture, std::string& fault);

}  // namespace orv::devserver::world
