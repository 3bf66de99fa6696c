#pragma once
// The formation places of a battle's other side as every battle enters it.
#include "app/battle/BattleRecords.h"

namespace orv::app::battle {

// A side whose units share a formation index keeps the first of each and
// moves the others to free indexes above the line-up (10 and up, in list
// order); the evidence record then leaves them out.
void renumberRepeatedPlaces(SideBattleData& side);

}  // namespace orv::app::battle
