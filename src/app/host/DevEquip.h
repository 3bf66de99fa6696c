#pragma once
// A tester's shortcut (a tester's client, ORVANE_DEV_TOOLS): --dev-equip HERO SLOT
// opens the stand-alone equipment screen on that slot of an owned hero once
// the player has entered the main city. A hero not owned or a slot outside
// 1 to 6 opens nothing and is logged.
#include <utility>

#include "app/UIControl.h"

namespace orv::app {

inline constexpr double kDevEquipPoll = 0.5;

// Waits for the main city (polling on the global scheduler), then opens the screen once.
void scheduleDevEquip(std::pair<int, int> heroAndSlot);
// Opens the screen now; none (logged) when it did not open.
UIControlPtr runDevEquip(int heroId, int slot);

}  // namespace orv::app
