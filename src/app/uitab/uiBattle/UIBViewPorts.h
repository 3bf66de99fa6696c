#pragma once
// The battle screen's unit and side views as the notification handlers
// reach them. A unit view (UIBHero) and a side (UIBPlayer) take the typed
// notifications that concern them; the handlers find them by side id and
// unit id and never hold them past the call.
#include <cstdint>

#include "app/battle/BNotice.h"

namespace orv::app {

class UIBUnitView {
 public:
  virtual ~UIBUnitView() = default;
  virtual bool isDead() const = 0;
  virtual void changeState(const battle::NChangeState& n, UIBUnitView* target) = 0;
  virtual void changePos(const battle::NChangePos& n) = 0;
  virtual void moveNtf(const battle::BPos& pos) = 0;
  virtual void preAttack(const battle::NPreAttack& n) = 0;
  virtual void midAttack(const battle::NMidAttack& n) = 0;
  virtual void midAttackDelay(const battle::NMidAttackDelay& n) = 0;
  virtual void lastAttack(const battle::NLastAttack& n) = 0;
  // The attacker may be none (one the view does not hold).
  virtual void beHurt(const battle::NBeHurt& n, UIBUnitView* attacker) = 0;
  virtual void changeMP(const battle::NChangeMP& n) = 0;
  virtual void changeHP(const battle::NChangeHP& n) = 0;
  virtual void changeHPLimit(const battle::NChangeHPLimit& n) = 0;
  virtual void hpmpRef(const battle::NHpMpRef& n) = 0;
  virtual void changeStatus(const battle::NChangeStatus& n, UIBUnitView* caster) = 0;
  // To the unit's status-effect view.
  virtual void changeStatusParam(const battle::NChangeStatusParam& n) = 0;
  virtual void attrBuffEffect(const battle::NAttrBuffEffect& n) = 0;
  virtual void buffHPEffect(const battle::NBuffHPEffect& n, UIBUnitView* caster) = 0;
  virtual void skillOnceEffect(const battle::NSkillOnceEffect& n, UIBUnitView* caster) = 0;
  virtual void useSkillOK() = 0;
  // A refused skill: the spotlight its sprite view holds is released.
  virtual void releaseSkillSpotlight() = 0;
  virtual void stopRunACK() = 0;
  virtual void transb(const battle::NTransb& n) = 0;
  virtual void transbRestore(const battle::NTransbRestore& n) = 0;
  virtual void transbReset(const battle::NTransbReset& n) = 0;
  virtual void miss() = 0;
  virtual void bemiss() = 0;
  virtual void changeSpeedRate(const battle::NChangeSpeedRate& n) = 0;
};

class UIBSideView {
 public:
  virtual ~UIBSideView() = default;
  virtual int64_t playerId() const = 0;
  // The unit of that id on this side, or none.
  virtual UIBUnitView* getHero(int id) = 0;
  virtual void changBTime(double bTime) = 0;
  virtual void monsterBirth(const battle::NMonsterBirth& n) = 0;
  virtual void pauseAck(const battle::NPauseAck& n) = 0;
  virtual void speedUpAck(double speedRate) = 0;
  // The end of the battle: the start mask covers the field and swallows
  // touches; `release` lifts it again.
  virtual void battleOverNoTouch(bool release = false) = 0;
  virtual void hideButtons() = 0;
  // The damage this side has dealt.
  virtual double hurtValue() const = 0;
};

}  // namespace orv::app
