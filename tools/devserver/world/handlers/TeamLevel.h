#pragma once
// The player's team level: experience from any source (a fight, a sweep, a
// task, a mail, an item) raises it by heroupgradeprop, a level each time the
// experience reaches the level's need, the rest carried into the next; never
// above MaxPlayerLvl. The stamina cap follows the level by itself (it is read
// from the level, see Stamina.h).
#include <cstdint>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

// Adds `gain` to PlayerIf.Exp and raises Lvl while the experience reaches
// the need; how many levels it rose.
int64_t addTeamExp(PlayerRecord& p, int64_t gain);

// Raises the level as far as the experience held already reaches, for a
// record written before the world raised levels; how many levels it rose.
int64_t settleTeamLevel(PlayerRecord& p);

// The team level (1 when the record has none).
int64_t teamLevel(const PlayerRecord& p);

}  // namespace orv::devserver::world
