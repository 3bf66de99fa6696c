#pragma once
// The climb tower's fixtures.
//
// tower.json (optional) fixes what the tower offers a test account, so that
// a road through the tower is the same at every run:
//   {"offers":  {"34567": {"3": [11, 91, 61], "4": [61, 81, 71]}},
//    "portals": {"34567": {"4": 91}}}
// Each offer holds one to three different codes of the floor's pool; a
// portal's code is a pool code that is no portal. Floors and accounts not
// named are dealt by the world's seeded sequence.
//
// towerdefenders.json (optional) holds the defence teams the adventurer
// area sets against the player, in the arena's opponent form:
//   {"teams": [{"PlayerID": 30101, "Nickname": "Fennel", "MID": 4, "Lvl": 38,
//               "DefPower": 9100, "TltSklBag": [], "HeroIf": [hero blocks with FmtIdx]}]}
// Without it the adventurer area is never dealt.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orv::devserver::world {

inline constexpr std::size_t kMaxTowerTeams = 20;

// The codes the world deals on a floor.
const std::vector<int64_t>& towerPool(int64_t floor);

struct TowerFixture {
  // account -> floor -> codes / portal code
  std::map<std::string, std::map<int64_t, std::vector<int64_t>>> offers;
  std::map<std::string, std::map<int64_t, int64_t>> portals;

  const std::vector<int64_t>* offerFor(const std::string& account, int64_t floor) const;
  std::optional<int64_t> portalFor(const std::string& account, int64_t floor) const;
};

// The fixtures read, or none with the fault (without the file name).
std::optional<TowerFixture> readTowerFixture(const nlohmann::json& fixture, std::string& fault);
std::optional<std::vector<nlohmann::json>> readTowerDefenders(const nlohmann::json& fixture, std::string& fault);

}  // namespace orv::devserver::world
