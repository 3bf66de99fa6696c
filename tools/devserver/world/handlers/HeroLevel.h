#pragma once
// A hero's level and experience: the highest level the player lets a hero
// reach, and experience added by the levelling table, as the client's hero
// levels.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

// MaxPlayerLvl, and once the player is above level 10 no higher than the
// player.
int64_t heroLevelCap(const PlayerRecord& p);

// Adds `gain` to the hero record's Exp; the hero rises while the experience
// passes a level's need (heroupgradeprop), and at `cap` keeps one point short
// of the next level. Writes Lvl and Exp back.
void addHeroExp(nlohmann::json& hero, int64_t gain, int64_t cap);

}  // namespace orv::devserver::world
