#pragma once
// The field objects' view (towers, traps, HP barriers) in its least form:
// no object is drawn yet, so every notification for one is dropped with a
// line. The field view proper replaces it.
#include "app/battle/BNotice.h"

namespace orv::app {

class UIBUnitView;

class UIBField {
 public:
  void onDead(int fieldId);
  void preAttack(int fieldId, int skillId);
  void midAttack(int fieldId, int skillId);
  void midAttackDelay(int fieldId, int skillId);
  void lastAttack(int fieldId, int skillId);
  void beHurt(const battle::NHurtBar& n, UIBUnitView* attacker);
  int dropped() const { return dropped_; }

 private:
  void drop(const char* what, int fieldId);
  int dropped_ = 0;
};

}  // namespace orv::app
