#pragma once
// What the battle asks of the tutorial. Until the tutorial's battle steps
// are built no instance has a battle tutorial and every hook does nothing.
#include "app/battle/BattleContext.h"

namespace orv::app {

// Whether the instance has a battle tutorial the player has not done yet.
bool haveBattleGuide(const battle::InsKey& insID);
// The hooks the battle session calls in a tutorial battle.
battle::BattleGuideHooks battleGuideHooks();

}  // namespace orv::app
