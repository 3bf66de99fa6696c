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
// the report must come for that battle, once, with evidence that reads and
// shows exactly those units (their places and hit points) and hits that a
// battle can give (at most ten a unit, damage a finite number, none below
// 0). A side the server does not hand out (the player's own in the
// campaign, built from the client's roster) is left unchecked.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "world/PlayerRecord.h"

namespace orv::devserver::world::battle_check {

// The kinds of battle the checks know, by their PvpType (the campaign's 0).
inline constexpr int kCampaign = 0, kArena = 2, kShopGuard = 3, kEscortRob = 4, kMineRob = 8;

// Notes the battle of `kind` whose sides the server handed out as the
// client's side records (MInfo, EInfo of msgid_P_PVPB_NTF). False (nothing
// noted) when a side does not build, as the client's would not either.
bool expectSides(PlayerRecord& p, int kind, const nlohmann::json& mine, const nlohmann::json& theirs);
// Notes a campaign stage's fight: the other side is the stage's monsters
// (false when they do not build: the fight is noted without them).
bool expectStage(PlayerRecord& p, int64_t id, int64_t sid);
// Forgets a noted battle (a start refused after all).
void forget(PlayerRecord& p);

// The verdict on a report of a battle of `kind` with evidence `bmData`: no
// value when it shows the battle noted, else why not. The note is used up
// either way: a battle is reported once.
std::optional<std::string> verdict(PlayerRecord& p, int kind, const std::string& bmData);

// The evidence a battle of these sides starts with (each side's units with
// their hit points, no hits yet), as the client writes it; none when a side
// does not build. For tests and tools that play a battle the honest way.
std::optional<nlohmann::json> startingEvidence(int kind, const nlohmann::json& mine, const nlohmann::json& theirs);
// The same for a campaign stage's monsters (MyIf empty: the player's own
// side is the client's).
std::optional<nlohmann::json> stageStartingEvidence(int64_t id, int64_t sid);

}  // namespace orv::devserver::world::battle_check
