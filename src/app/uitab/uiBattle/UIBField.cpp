#include "app/uitab/uiBattle/UIBField.h"

#include "base/Log.h"

namespace orv::app {

void UIBField::drop(const char* what, int fieldId) {
  ++dropped_;
  logInfo("UIBField: %s of field object %d is not shown", what, fieldId);
}

void UIBField::onDead(int fieldId) { drop("the removal", fieldId); }
void UIBField::preAttack(int fieldId, int) { drop("the wind-up", fieldId); }
void UIBField::midAttack(int fieldId, int) { drop("the attack", fieldId); }
void UIBField::midAttackDelay(int fieldId, int) { drop("the delayed attack", fieldId); }
void UIBField::lastAttack(int fieldId, int) { drop("the recovery", fieldId); }
void UIBField::beHurt(const battle::NHurtBar& n, UIBUnitView*) { drop("the hit", n.FID); }

}  // namespace orv::app
