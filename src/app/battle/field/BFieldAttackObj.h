#pragma once
// Traps and towers: the field objects that attack. Each attack runs like a
// unit's skill through a wind-up, an effect phase and a recovery, timed from
// the object's type row and told to the screen under the field side id.
// Only the period holds back a new wind-up (a trap also waits for its last
// recovery); removal cancels nothing already scheduled, so a removed object
// still finishes its running cycle.
#include "app/battle/field/BFieldObj.h"

namespace orv::app::battle {

class BFieldAttackObj : public BFieldObj {
 public:
  BFieldAttackObj(BattleContext& battle, int kindId, Family family, int skillId, const FieldSlot& slot);

  void preAttack();
  void midAttack();
  void lastAttack();
  void endAttack();
  void hashInto(BattleHash& h) const override;

  int status() const { return status_; }
  double statusTime() const { return statusTime_; }
  double lastETime() const { return lastETime_; }
  int skillID() const { return skillID_; }
  double preTime() const;
  double lastTime() const;

 protected:
  // The action of the effect phase.
  virtual void strike() = 0;
  // The attack check after the keep time: whether the period allows a new
  // wind-up now.
  bool periodPassed() const;
  void setLastETime(double t) { lastETime_ = t; }

  int width_ = 0, hight_ = 0;
  int preFrames_ = 0, midFrames_ = 0, lastFrames_ = 0;

 private:
  static void phaseTimer(BattleContext& battle, uint32_t owner, const struct TimerParams& params);

  int skillID_;
  int status_ = 0;  // AStatus_
  double statusTime_ = 0;
  double lastETime_ = 0;  // 0: no wind-up yet
};

}  // namespace orv::app::battle
