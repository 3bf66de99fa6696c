#pragma once
// The card-flip hero game of the activity of that kind: games started from
// the day's free ones and bought ones, a deal of nine heroes (the activity's
// hero three times) shuffled on the world's seeded sequence, turns priced by
// their count, prayers that double the soul stones on the server's chance,
// and the claim that pays them and ends the game. The state lives in the
// player's progress row of the activity (ActCond), the fields the client
// reads.
#include "world/World.h"
#include "world/handlers/ActivityState.h"

#include <memory>

namespace orv::devserver::world {

void addHeroCardHandlers(World& world, std::shared_ptr<const ActivityTable> table);

}  // namespace orv::devserver::world
