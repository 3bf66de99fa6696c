#pragma once
// What the secret-area panel, its cards and the enemy panel read alike: the
// number of floors, the extra reward a kind promises, the look of a kind's
// card, and the defender an adventurer-team choice names.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Geometry.h"

namespace orv::app {

// The tower's playable floors.
int towerSecretFloorCount();

// The text key of the extra reward of a difficulty or area kind 1-5 (else "无").
const char* towerSecretRewardKey(int t);

// A kind's card: the table row's type, title and description, the look
// table's picture and title colour.
struct TowerSecretCardLook {
  std::optional<int> areaType;  // 1-5 stars, above 5 a description; nothing without a row
  std::string name;             // in the build's language
  // A text, or a list of runs [{txt, color}] (color 1 white).
  nlohmann::json desc;
  std::string imgName;
  engine::Color3B titleColor = engine::Color3B::white();
};
TowerSecretCardLook towerSecretCardLook(int kind);

// The instance's battle background number of a monster area on a floor.
std::optional<int> towerSecretBattleBg(int floor, int code);

// The floor's announced rewards: the coin formula at a player level (not
// rounded) and the sun-stone coins; nothing for a floor without a row.
std::optional<double> towerSecretCoinReward(int floor, int level);
std::optional<int64_t> towerSecretSunReward(int floor);

// Stores the defender an adventurer-team choice names (the reply's SAIf):
// its player from AvgDfsPIf, its line-up, power and battle side.
void towerSecretStoreDefender(const nlohmann::json& saIf);

}  // namespace orv::app
