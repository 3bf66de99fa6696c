/*
 * Turns a battle's layout into field objects and passes the battle's notifications on to them by
 * slot number. init fills the map, and each notification handler then goes through find, which
 * yields the object or counts and logs the miss. A handler that gets null from find does nothing
 * more.
 */
#include "app/uitab/uiBattle/UIBField.h"

#include "base/Log.h"

namespace orv::app {

void UIBField::init(const battle::FieldSceneLayout& layout, battle::InsKey insID,
                    const std::shared_ptr<engine::Node>& moveLayer, const std::shared_ptr<UIBArmM>& armM,
                    const std::shared_ptr<UIBFunc>& func, int pvpType) {
  fieldLst_.clear();
  insID_ = insID;
  for (std::size_t i = 0; i < layout.slots.size(); ++i) {
    const battle::FieldSlot& slot = layout.slots[i];
    if (slot.FieldID == 0) continue;
    // Keys are one-based and keep the gaps: with array entries 0 and 2 filled and entry 1 empty,
    // the map holds keys 1 and 3.
    const int idx = static_cast<int>(i) + 1;
    auto obj = std::make_shared<UIBFieldObj>();
    // The object must already be owned by a shared_ptr here, because its init takes weak
    // references to itself for its callbacks.
    if (obj->init(idx, slot, moveLayer, armM, func, pvpType)) fieldLst_[idx] = std::move(obj);
  }
}

UIBFieldObj* UIBField::getFieldObj(int idx) const {
  auto it = fieldLst_.find(idx);
  return it == fieldLst_.end() ? nullptr : it->second.get();
}

UIBFieldObj* UIBField::find(const char* what, int fieldId) {
  if (UIBFieldObj* o = getFieldObj(fieldId)) return o;
  ++dropped_;
  logInfo("UIBField: %s of field object %d, which the field does not hold, is ignored", what, fieldId);
  return nullptr;
}

void UIBField::onDead(int fieldId) {
  if (UIBFieldObj* o = find("the removal", fieldId)) o->onDead();
}
void UIBField::preAttack(int fieldId, int skillId) {
  if (UIBFieldObj* o = find("the wind-up", fieldId)) o->preAttack(skillId);
}
void UIBField::midAttack(int fieldId, int skillId) {
  if (UIBFieldObj* o = find("the attack", fieldId)) o->midAttack(skillId);
}
void UIBField::midAttackDelay(int fieldId, int skillId) {
  if (UIBFieldObj* o = find("the delayed attack", fieldId)) o->midAttackDelay(skillId);
}
void UIBField::lastAttack(int fieldId, int skillId) {
  if (UIBFieldObj* o = find("the recovery", fieldId)) o->lastAttack(skillId);
}
void UIBField::beHurt(const battle::NHurtBar& n, UIBUnitView* attacker) {
  if (UIBFieldObj* o = find("the hit", n.FID)) o->beHurt(n, attacker);
}

}  // namespace orv::app
