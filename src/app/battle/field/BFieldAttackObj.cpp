#include "app/battle/field/BFieldAttackObj.h"

#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"

namespace orv::app::battle {
namespace {

// The phase a timer ends, carried in its parameters with the object's family.
enum : int64_t { kEndPre = 1, kEndLast = 2 };

}  // namespace

BFieldAttackObj::BFieldAttackObj(BattleContext& battle, int kindId, Family family, int skillId,
                                 const FieldSlot& slot) :
    BFieldObj(battle, kindId, family),
    width_(slot.Width),
    hight_(slot.Hight),
    preFrames_(slot.PreTime),
    midFrames_(slot.MidTime),
    lastFrames_(slot.LastTime),
    skillID_(skillId) {}

double BFieldAttackObj::preTime() const { return preFrames_ * SesPerFrame; }
double BFieldAttackObj::lastTime() const { return lastFrames_ * SesPerFrame; }

bool BFieldAttackObj::periodPassed() const { return lastETime_ == 0 || now() - lastETime_ >= cd(); }

void BFieldAttackObj::phaseTimer(BattleContext& battle, uint32_t owner, const TimerParams& p) {
  BFieldObjList& list = p.a == BSceneGrid::FieldFamily_Tower ? static_cast<BFieldObjList&>(battle.fieldTower)
                                                              : static_cast<BFieldObjList&>(battle.fieldTrap);
  // Retired objects stay in the list: a cycle under way runs to its end.
  BFieldObj* held = list.byHandle(owner);
  if (!held) return;
  // Trap and tower lists hold attacking objects only.
  auto* obj = static_cast<BFieldAttackObj*>(held);
  if (p.b == kEndPre) obj->midAttack();
  else obj->endAttack();
}

void BFieldAttackObj::preAttack() {
  status_ = AStatus_Pre;
  statusTime_ = now();
  TimerParams p;
  p.a = family();
  p.b = kEndPre;
  battle_.timers.addOnceEvent(preTime(), &BFieldAttackObj::phaseTimer, handle(), p);
  battle_.notifier.preAttack(FK_PID, idx(), 0, skillID_, 1, BPos{0, 0}, std::nullopt);
}

void BFieldAttackObj::midAttack() {
  status_ = AStatus_Mid;
  statusTime_ = now();
  battle_.notifier.midAttack(FK_PID, idx(), skillID_, 1, BPos{0, 0});
  // Every shipped row acts at once at the start of the effect phase (MidTime
  // 0 or 1); a longer effect phase is given no meaning beyond that.
  strike();
  lastAttack();
}

void BFieldAttackObj::lastAttack() {
  status_ = AStatus_Last;
  statusTime_ = now();
  TimerParams p;
  p.a = family();
  p.b = kEndLast;
  battle_.timers.addOnceEvent(lastTime(), &BFieldAttackObj::phaseTimer, handle(), p);
  battle_.notifier.lastAttack(FK_PID, idx(), 0, skillID_, 1, BPos{0, 0}, std::nullopt);
}

void BFieldAttackObj::endAttack() { status_ = AStatus_Invalid; }

void BFieldAttackObj::hashInto(BattleHash& h) const {
  BFieldObj::hashInto(h);
  h.add(status_);
  h.add(statusTime_);
  h.add(lastETime_);
}

}  // namespace orv::app::battle
