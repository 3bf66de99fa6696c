#pragma once
// What the other handler families ask of the mines' state (Mines.cpp).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "world/Exchange.h"

namespace orv::devserver::world {

// The end of a mine-rob battle: energy regenerated on the server's clock
// and the battle's price taken, the carried hit points of the robber and
// of the defender fought (P2, or the one the battle started against) kept, and msgid_P_MINE_ROB_BT_NTF pushed.
// `robBlock` is the report's P {P1, P2, P3, P4 (the HpMp record, or it as a text)}.
// A result without a battle started, or whose evidence does not show the
// battle the start handed out (BattleChecks.h), changes nothing and is
// answered {ErrCode 53}.
void mineRobOver(Exchange& ex, int64_t ret, const nlohmann::json& robBlock, int64_t bLogIdx,
                 const std::string& bmData);

// The start of a mine-rob battle against `defender`: 0 (the defender kept
// for the result), or the error code to refuse it with (no rob in its
// window, a defender not of the target or beaten already, too little
// energy for a battle).
int mineRobBegins(Exchange& ex, int64_t defender);

// Both sides of a mine-rob battle whose start mineRobBegins allowed (801 ->
// 802): the player's saved rob team (else `gridSide`, his placed heroes)
// and the defender's heroes still standing, each without those the rob
// left with no hit points.
void mineRobStart(Exchange& ex, int64_t defender, const nlohmann::json& gridSide);

// A fixture MineIf's offsets from entry made times.
void seedMineIf(nlohmann::json& mine, int64_t now);

}  // namespace orv::devserver::world
