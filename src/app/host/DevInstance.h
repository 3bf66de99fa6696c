#pragma once
// A tester's campaign fight (a tester's client, ORVANE_DEV_TOOLS): once the player
// has entered the main city, the pre-battle screen of the instance opens on
// the main city, as the chapter map would open it; a special instance's
// level opens its own screen on a layer of its own.
#include <utility>

namespace orv::app {

inline constexpr double kDevInstancePoll = 0.5;

// Waits for the main city (polling on the global scheduler), then opens the
// screen once.
void scheduleDevInstance(std::pair<int, int> instance);

}  // namespace orv::app
