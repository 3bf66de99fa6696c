#pragma once
// What a won campaign stage pays, shared by the fight's report and the
// sweep: the stage's drops rolled on the client's drop table
// (instanceitemprop) with the world's seeded sequence, and the `instance`
// section of battleend.json (coins, player experience, experience for each
// own hero of the campaign line-up). The answer is one fight reward block
// {Enc {EncNum, EncInfo}, ExtEnc {ID 0}, Score} of reward records with their
// gains and new totals.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "world/Exchange.h"

namespace orv::devserver::world::campaign {

// The drops of one clear of the stage, [{ID, Num}]; `clears` is how often
// it was cleared before (the first clear's drops for 0).
nlohmann::json rollDrops(Exchange& ex, int64_t id, int64_t sid, int clears);
// Pays one won fight (or one sweep) with these drops into the player's
// record; the block of what it paid.
nlohmann::json payWin(Exchange& ex, const nlohmann::json& drops, int64_t score);

}  // namespace orv::devserver::world::campaign
