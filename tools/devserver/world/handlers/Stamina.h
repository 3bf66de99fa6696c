#pragma once
// The player's stamina as the server counts it: PlayerIf.VitIf {CurVit,
// RefrCD} with, in the server's notes, the moment RefrCD was counted to
// ("VitAt"). It regenerates as the client's counter counts it, one point
// each VitRefreshCD seconds (commonprop) up to MaxVit of the player's level
// (heroupgradeprop); stamina bought or given beyond that is kept. The world
// brings it up to date before every request and every entry, so that what a
// handler adds or takes starts from the stamina the client shows.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

namespace stamina {

// The stamina counted up to `now`; `always` also writes a countdown that
// moved without a point (the entry, whose record the client counts from).
void catchUp(PlayerRecord& p, int64_t now, bool always);
// The stamina held (as last counted).
int64_t current(const PlayerRecord& p);
// Takes `cost` from the stamina counted at `now`; false, and nothing
// taken, when it does not reach.
bool spend(PlayerRecord& p, int64_t cost, int64_t now);
// {CurVit, RefrCD} as the answers carry it, counted at `now`.
nlohmann::json vitIf(PlayerRecord& p, int64_t now);
// The server second at which catchUp next changes the record (the next
// point below the cap); none while the stamina is full.
std::optional<int64_t> nextChangeAt(const PlayerRecord& p, int64_t now);

}  // namespace stamina

}  // namespace orv::devserver::world
