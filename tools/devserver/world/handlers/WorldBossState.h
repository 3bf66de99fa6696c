#pragma once
// The world boss: one boss for the whole world, kept in the shared record
// "worldBoss". Every player fights the same boss in its daily window (the
// client's worldbossbaseprop, 21:05 to 21:35 server time), its hit points
// fall by what each fight takes of them, and the players are ranked by their
// damage of the window. A window's first fight starts the boss afresh at
// full hit points, one level up when it was killed in the window before.
//
//   {"Lvl", "MaxHP", "CurHP", "Day" (the server day of the window fought
//    last; 0 never), "FirstBT", "Killed" (0/1), "KillerID", "KillerNi",
//    "Players": {"<id>": {"Dmg", "Team" (the line-up text the result sent),
//                          "LstChlgT", "Seen" (the hit points he was shown)}}}
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "world/Exchange.h"

namespace orv::devserver::world {

// A fight's result: the damage it dealt, or the refusal's code (0 none).
struct WorldBossBlow {
  int refusal = 0;
  int64_t dealt = 0;
  int64_t total = 0;  // the player's damage of the window with it
};
// A fight whose boss side ended as `monsters` (HpMpIf.MonsterIf) reported
// now with the player's line-up text `team`: outside the window it is
// refused (kOutOfTime) and changes nothing.
WorldBossBlow worldBossHit(Exchange& ex, const nlohmann::json& monsters, const std::string& team);
// The world-boss record (the Info block of the client's replies): the boss
// (WBPubData), the player's own part (WBPerData), the ranking (RankLst,
// SelfRank), the preparation area (PLst, Num). The hit points shown are
// noted as those the player's next fight starts from.
nlohmann::json worldBossRecord(Exchange& ex);

struct WorldBossPlace {
  int64_t rank = 0, playerId = 0, damage = 0;
  std::string team;
};
// The players of the window fought last by their damage, best first (at
// most `most`).
std::vector<WorldBossPlace> worldBossRanking(Exchange& ex, std::size_t most);

}  // namespace orv::devserver::world
