#pragma once
// Checking a reported battle against the battle the server started.
//
// The battles these modes fight run on the client, which reports the result
// with its evidence record (BMData: for each side's line-up unit, in the
// order the battle made them, its formation index, its hit points at its
// making and its first ten hits). The client's battle is not one the server
// can fight again: its seeds are the client's own draws, its frame steps
// come from the device's clock and the player's requests during the battle
// are not reported. What the server can hold the report to is the battle it
// started: when it hands out a battle's sides, it notes (in the player's
// notes, "BattleCheck", written with the start's answer) the units the
// evidence must show, made by the battle library from those very sides, and
// what the challenger's side could deal to the other (BattleBounds: the
// server fights the same sides itself). The report must come for that
// battle, once, with evidence that reads and shows exactly those units
// (their places and hit points), hits that a battle can give (at most ten a
// unit, damage a finite number, none below 0, none far above the unit's
// largest in the server's fights), and no more damage to the other side
// than the side could deal in the battle's time: a win claims all of the
// other side's hit points, a carried end (a mine's defenders) what it took
// of them. A side the server does not hand out (the player's own in the
// campaign, built from the client's roster) is left unchecked.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "world/PlayerRecord.h"

namespace orv::devserver::world::battle_check {

// The kinds of battle the checks know, by their PvpType (the campaign's 0).
inline constexpr int kCampaign = 0, kArena = 2, kShopGuard = 3, kEscortRob = 4, kMineRob = 8;

// What the client's battle starts with beside the sides: its instance (0:
// the kind's own) and the carried hit points of both sides ([{Idx, CurHP,
// MaxHP, MP}], a mine rob's).
struct Start {
  int64_t insId = 0;
  nlohmann::json myHpMp = nlohmann::json::array();
  nlohmann::json enemyHpMp = nlohmann::json::array();
};

// Notes the battle of `kind` whose sides the server handed out as the
// client's side records (MInfo, EInfo of msgid_P_PVPB_NTF), with what the
// challenger's side could deal. False (nothing noted) when a side does not
// build, as the client's would not either.
bool expectSides(PlayerRecord& p, int kind, const nlohmann::json& mine, const nlohmann::json& theirs,
                 const Start& start = {});
// Notes a campaign stage's fight: the other side is the stage's monsters
// (false when they do not build: the fight is noted without them).
bool expectStage(PlayerRecord& p, int64_t id, int64_t sid);
// Forgets a noted battle (a start refused after all).
void forget(PlayerRecord& p);

// What a report claims of the other side: a win (all its hit points), or
// its units' hit points at the end ([{Idx, CurHP}], a mine rob's), or both.
struct Claim {
  bool won = false;
  const nlohmann::json* enemyEnd = nullptr;
};

// The verdict on a report of a battle of `kind` with evidence `bmData`: no
// value when it shows the battle noted, else why not. The note is used up
// either way: a battle is reported once.
std::optional<std::string> verdict(PlayerRecord& p, int kind, const std::string& bmData, const Claim& claim = {});

// A world-boss fight, which no start message announces: the player's side
// is his own heroes at the places the report's line-up (HeroInfo) names,
// the other the boss at `bossLevel`. The report must name heroes the
// player holds, evidence of that many units at those places, and no more
// damage than the side could deal in `seconds` (the fight's clock, at most
// its limit). No value when it holds, else why not.
std::optional<std::string> worldBossVerdict(const PlayerRecord& p, const std::string& heroInfo,
                                            const std::string& bmData, double damage, double seconds,
                                            int64_t bossLevel);

// The evidence a battle of these sides starts with (each side's units with
// their hit points, no hits yet), as the client writes it; none when a side
// does not build.
std::optional<nlohmann::json> startingEvidence(int kind, const nlohmann::json& mine, const nlohmann::json& theirs);
// The evidence of the battle fought to its end by the server, the
// challenger on automatic play with the seeds `seed` gives: what an honest
// client that played it would report. For tests and tools that report a
// battle the honest way.
std::optional<nlohmann::json> foughtEvidence(int kind, const nlohmann::json& mine, const nlohmann::json& theirs,
                                             uint64_t seed = 1);
// An honest world-boss report's line-up and evidence for the player's
// heroes standing in his grid: {HeroInfo (the line-up as JSON text), BMData
// (the fight's evidence as JSON text), Dmg (what the fight dealt the boss)},
// fought to its limit against the boss of that level. None without heroes.
std::optional<nlohmann::json> foughtWorldBoss(const PlayerRecord& p, int64_t bossLevel, uint64_t seed = 1);
// The same for a campaign stage's monsters (MyIf empty: the player's own
// side is the client's).
std::optional<nlohmann::json> stageStartingEvidence(int64_t id, int64_t sid);

}  // namespace orv::devserver::world::battle_check
