#pragma once
// The field objects of one battle (towers, traps, zones, barriers): one
// UIBFieldObj per filled slot of the layout the battle entered with, filed
// by slot number (the object's id in battle messages). The notification
// handlers reach the objects through it; a notification for a slot without
// an object is ignored with a line.
#include <map>
#include <memory>

#include "app/battle/BNotice.h"
#include "app/battle/BattleRecords.h"
#include "app/battle/pos/BScene.h"
#include "app/uitab/uiBattle/UIBFieldObj.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

class UIBArmM;
class UIBFunc;
class UIBUnitView;

class UIBField {
 public:
  // Builds the objects of slots 1 to 4 in order (an empty layout builds
  // none). `pvpType` is the battle's kind (the HP bars hide after a death
  // in PvE).
  void init(const battle::FieldSceneLayout& layout, battle::InsKey insID,
            const std::shared_ptr<engine::Node>& moveLayer, const std::shared_ptr<UIBArmM>& armM,
            const std::shared_ptr<UIBFunc>& func, int pvpType);
  UIBFieldObj* getFieldObj(int idx) const;
  const std::map<int, std::shared_ptr<UIBFieldObj>>& fieldLst() const { return fieldLst_; }
  battle::InsKey insID() const { return insID_; }

  void onDead(int fieldId);
  void preAttack(int fieldId, int skillId);
  void midAttack(int fieldId, int skillId);
  void midAttackDelay(int fieldId, int skillId);
  void lastAttack(int fieldId, int skillId);
  void beHurt(const battle::NHurtBar& n, UIBUnitView* attacker);
  // Notifications that named no object of the field.
  int dropped() const { return dropped_; }

 private:
  UIBFieldObj* find(const char* what, int fieldId);
  std::map<int, std::shared_ptr<UIBFieldObj>> fieldLst_;
  battle::InsKey insID_;
  int dropped_ = 0;
};

}  // namespace orv::app
