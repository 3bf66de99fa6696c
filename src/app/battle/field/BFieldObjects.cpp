/*
 * Fans each battle event out to the field managers in a fixed order. Set-up and clearing reach all
 * four, the frame update leaves out hpField, and cell events go only to the zones and traps
 * registered on that cell.
 */
#include "app/battle/field/BFieldObjects.h"

#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"

namespace orv::app::battle {

void initFieldObjects(BattleContext& b, BPlayer* side1, BPlayer* side2) {
  // The towers get their sides before their init creates any of them.
  b.fieldTower.setSides(side1, side2);
  // Zones can act during this call, on units already standing on their cells.
  b.fieldBuff.init();
  b.fieldTrap.init();
  b.hpField.init(side1, side2);
  b.fieldTower.init();
}

void clearFieldObjects(BattleContext& b) {
  b.fieldBuff.clear();
  b.fieldTrap.clear();
  b.hpField.clear();
  b.fieldTower.clear();
  b.fieldTower.setSides(nullptr, nullptr);
}

void updateFieldObjects(BattleContext& b) {
  b.fieldBuff.onUpdate();
  b.fieldTrap.onUpdate();
  b.fieldTower.onUpdate();
}

void fieldCellEnter(BattleContext& b, const BSceneGrid& cell, UnitHandle unit) {
  if (!cell.hasAnyFieldObj()) return;
  for (int slot = 1; slot <= 4; ++slot) {
    if (cell.hasFieldObj(BSceneGrid::FieldFamily_Buff, slot)) b.fieldBuff.onEnter(slot, unit);
    if (cell.hasFieldObj(BSceneGrid::FieldFamily_Trap, slot)) b.fieldTrap.onEnter(slot, unit);
  }
}

void fieldCellLeave(BattleContext& b, const BSceneGrid& cell, UnitHandle unit) {
  // A removed object has already left its cells and undone its effects, so it gets no leave call
  // here.
  if (!cell.hasAnyFieldObj()) return;
  for (int slot = 1; slot <= 4; ++slot) {
    if (cell.hasFieldObj(BSceneGrid::FieldFamily_Buff, slot)) b.fieldBuff.onLeave(slot, unit);
    if (cell.hasFieldObj(BSceneGrid::FieldFamily_Trap, slot)) b.fieldTrap.onLeave(slot, unit);
  }
}

void removeFieldSlotObjects(BattleContext& b, int slot) {
  // The casts give three different manager types one pointer type, as the braced list needs.
  for (BFieldObjList* list : {static_cast<BFieldObjList*>(&b.fieldBuff), static_cast<BFieldObjList*>(&b.fieldTrap),
                              static_cast<BFieldObjList*>(&b.fieldTower)})
    if (BFieldObj* obj = list->get(slot)) obj->removeSelf();
}

void hashFieldObjects(const BattleContext& b, BattleHash& h) {
  b.fieldBuff.hashInto(h);
  b.fieldTrap.hashInto(h);
  b.hpField.hashInto(h);
  b.fieldTower.hashInto(h);
}

}  // namespace orv::app::battle
