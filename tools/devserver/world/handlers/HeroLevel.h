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

// The highest level experience from a reward (a won fight, a sweep) carries
// a hero to: the player's level, but never below HeroRestrictedLvl (10) and
// never above MaxPlayerLvl, as the level-up panel's hero level cap reads.
int64_t heroRewardCap(const PlayerRecord& p);

// Whether a hero of this level may be levelled by potions at all: below
// level 10 always; from 10 on only once the player is at 10 or above and
// higher than the hero. (A potion may still carry a hero past 10.)
bool heroMayTakePotions(const PlayerRecord& p, int64_t heroLvl);

// Adds `gain` to the hero record's Exp; the hero rises while the experience
// passes a level's need (heroupgradeprop), and at `cap` keeps one point short
// of the next level. Writes Lvl and Exp back.
void addHeroExp(nlohmann::json& hero, int64_t gain, int64_t cap);

}  // namespace orv::devserver::world
