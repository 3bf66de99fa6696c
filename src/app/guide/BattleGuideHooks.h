#pragma once
// What the battle asks of the tutorial: the battle guide of the stage being
// fought, and the hooks through which the battle reaches its moments.
#include "app/battle/BattleContext.h"

namespace orv::app {

// Whether the instance has a battle tutorial the player has not done yet.
bool haveBattleGuide(const battle::InsKey& insID);
// The hooks the battle session calls in a tutorial battle.
battle::BattleGuideHooks battleGuideHooks();

}  // namespace orv::app
