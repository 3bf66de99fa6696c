#pragma once
// The world boss as this server keeps it: its level and full hit points
// come from the battle-end fixture's worldBoss section; each player fights
// his own copy, whose damage counts from the first fight of the server day
// (the day's window) on. The record request and the fight result share it.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "world/Exchange.h"

namespace orv::devserver::world {

// Notes a fight of `dmg` damage now; the damage the boss has taken this day
// (at most its full hit points).
int64_t worldBossHit(Exchange& ex, int64_t dmg);
// The world-boss record (the Info block of the client's replies): the boss
// (WBPubData), the player's own part (WBPerData), the fixture ranking with
// the player placed by his damage (RankLst, SelfRank), the preparation area
// (PLst, Num).
nlohmann::json worldBossRecord(Exchange& ex);

}  // namespace orv::devserver::world
