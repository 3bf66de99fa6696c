#pragma once
// The other sides of the battles the server starts (pvpstart.json):
//
//   {"opponents": [{"PlayerID": 2002, "Nickname": "Rook", "TltSklBag": [],
//                   "HeroIf": [{"ID": 3, "Lvl": 5, "Color": 10, "Star": 1,
//                               "FmtIdx": 1, ...hero block}]}],
//    "unionEnemyHM": [{"Idx": 1, "CurHP": 400, "MP": 0}]}
//
// The first opponent stands in for any player id the fixture does not name
// (answered under the asked id). Every hero is a row of the client's hero
// table with a place (FmtIdx 1 to 9) of its own.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orv::devserver {

struct BattleStartFixture {
  std::vector<nlohmann::json> opponents;  // checked side blocks
  nlohmann::json unionEnemyHM = nlohmann::json::array();

  // The side of that player (the first opponent under that id when none is named).
  nlohmann::json opponent(int64_t playerId) const;
};

// The fixture read, or none with the fault (without the file name).
std::optional<BattleStartFixture> readBattleStartFixture(const nlohmann::json& fixture, std::string& fault);

}  // namespace orv::devserver
