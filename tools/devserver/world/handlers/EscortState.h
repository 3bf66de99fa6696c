#pragma once
// What the battle families ask of the escort's state (Escort.cpp).
#include <cstdint>

#include "world/Exchange.h"

namespace orv::devserver::world {

// The start of a robbery of `owner`'s caravan: 0 (a caravan of the roads
// kept for the result; another owner's fight counts nothing), or the error
// code to refuse it with (no robbery left today, the player's own caravan).
int escortRobBegins(Exchange& ex, int64_t owner);

// The end of a robbery: the day's count, the caravan's share of stones for
// a won battle, and msgid_P_ESCORTBTOVER_NTF pushed. A result without a
// robbery started does not count (ExRet 1).
void escortRobOver(Exchange& ex, int64_t ret, bool won, int64_t bLogIdx);

}  // namespace orv::devserver::world
