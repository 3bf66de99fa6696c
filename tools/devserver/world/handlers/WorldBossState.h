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
// A fight whose boss side ended as `monsters` (HpMpIf.MonsterIf) after
// `seconds` of the fight's clock (HpMpIf.BtTime; 0 when not told), reported
// now with the player's line-up text `team` and the evidence `bmData`: it
// is refused and changes nothing outside the window (kOutOfTime), while the
// boss is closed to the player (the world's highest level below its opening
// level, kLevelNotEnough: the boards say it is closed), and when the
// damage is beyond what the line-up could deal (kInvalidParam, see
// battle_check::worldBossVerdict).
WorldBossBlow worldBossHit(Exchange& ex, const nlohmann::json& monsters, const std::string& team,
                           const std::string& bmData, double seconds);
// Whether the boss is open to the player: the world's highest level, kept
// as the record's MaxPLvl, reaches its opening level.
bool worldBossOpen(const PlayerRecord& p);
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
