#pragma once
// The achievements a request may win (Achieve.cpp), for the families whose
// requests carry what the client reports.
#include "world/Exchange.h"

namespace orv::devserver::world {

// The client reports that a power achievement may be due: the power of the
// player's arena defence, reckoned by the server, wins each power
// achievement it reaches that nobody holds.
void achievementsByPower(Exchange& ex);

}  // namespace orv::devserver::world
