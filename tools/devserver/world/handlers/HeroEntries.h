#pragma once
// A player's heroes (HeroLst.HeroIf): the record of one hero by id, to read
// or to change through the record's edit. Null when the player has no such
// hero or the list is not there.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

const nlohmann::json* heroView(const PlayerRecord& p, int64_t heroId);
nlohmann::json* heroOf(PlayerRecord& p, int64_t heroId);

}  // namespace orv::devserver::world
