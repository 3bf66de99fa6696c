#pragma once
// What the battle families ask of the escort's state (Escort.cpp).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "world/Exchange.h"

namespace orv::devserver::world {

// The start of a robbery of `owner`'s caravan: 0 (a caravan of the roads
// kept for the result; another owner's fight counts nothing), or the error
// code to refuse it with (no robbery left today, the player's own caravan).
int escortRobBegins(Exchange& ex, int64_t owner);

// Both sides of a robbery of a fixture caravan whose start escortRobBegins
// allowed (801 -> 802): `gridSide` and the owner's defence. False (nothing
// answered) for a caravan the fixture does not name.
bool escortRobStart(Exchange& ex, int64_t owner, const nlohmann::json& gridSide);

// The end of a robbery: the day's count, the coins and the caravan's share
// of stones for a won battle, a log row, and msgid_P_ESCORTBTOVER_NTF pushed. A result without a
// robbery started, or whose evidence does not show the battle the start
// handed out (BattleChecks.h), does not count (ExRet 1).
void escortRobOver(Exchange& ex, int64_t ret, bool won, int64_t bLogIdx, const std::string& bmData);

}  // namespace orv::devserver::world
