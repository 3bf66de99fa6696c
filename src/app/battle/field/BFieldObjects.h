#pragma once
// The battle's four field-object managers as the session and the scene
// drive them: set-up at battle entry (zones, traps, barriers, towers, in
// that order), the frame's share (zones, traps, towers), the units that step
// on and off the cells, the removal of a fallen barrier's slot, the hash and
// the end of a battle.
#include "app/battle/BSceneUnit.h"

namespace orv::app::battle {

struct BattleContext;
class BattleHash;
class BPlayer;
class BSceneGrid;

void initFieldObjects(BattleContext& battle, BPlayer* side1, BPlayer* side2);
void clearFieldObjects(BattleContext& battle);
void updateFieldObjects(BattleContext& battle);
// A unit entered or left a cell: its zones and traps hear it, by slot.
void fieldCellEnter(BattleContext& battle, const BSceneGrid& cell, UnitHandle unit);
void fieldCellLeave(BattleContext& battle, const BSceneGrid& cell, UnitHandle unit);
// A barrier of the slot fell: the zone, trap or tower of the slot goes too.
void removeFieldSlotObjects(BattleContext& battle, int slot);
void hashFieldObjects(const BattleContext& battle, BattleHash& h);

}  // namespace orv::app::battle
