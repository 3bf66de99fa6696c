#pragma once
// The merchant's stock and the seeding of a shop record.
//
// The grid shop and the soul branch draw their cells from fixed pools of
// goods that have a price in the goods table (the grid shop's goods one of
// coin or gold, the soul branch's soul stones in hero chips). A refresh
// draws on the world's seeded sequence, so a road is the same at every run.
//
// An enter-game MShopIf in the client's form may carry a "Server" record the
// client never sees; seeding moves it into the record's notes:
//   {"Sides": {"<guard id>": {"TltSklBag": [], "HeroIf": [hero blocks with FmtIdx]}},
//    "PubLogs": [{LogIf, ChlgPIf, BeChlgPIf}], "PerLogs": [{LogIf, BaseIf}],
//    "Challengers": 2}
// Record times (LogIf.ChlgTime) are seconds relative to the seeding, as
// ShopIf.FirstRefrT and PublicIf.GdStartT are; a PlayerID or ChlgID/BeChlgID
// of -1 is the player itself.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

inline constexpr std::size_t kShopGridCells = 12;
inline constexpr std::size_t kShopSoulCells = 8;
inline constexpr int64_t kShopMaxChallengers = 99;

// Makes the section's relative times absolute, fills in the player as a
// guard of id -1 and moves the server's own record into the notes.
void shopSeedRecord(PlayerRecord& p, int64_t now);

// New cells for a refresh of that shop type: the grid shop keeps its unsold
// activity cells where they stand and draws the rest; the soul branch draws
// all. Goods are different within a shop.
nlohmann::json shopDrawCells(int64_t shopType, const nlohmann::json& oldCells, std::mt19937_64& random);

}  // namespace orv::devserver::world
