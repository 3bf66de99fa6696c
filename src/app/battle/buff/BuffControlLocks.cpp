/*
 * Maps status ids to sets of action locks and holds them as signed reference counts on the
 * bearer's container. BuffLocks::effect() raises the set once and then calls the kind's hooks;
 * onClrEffect() lowers the same set, so every raise has its matching lower. The free functions
 * moveLocks() and casterIsDead() also serve the displacement kinds and the taunt.
 */
#include "app/battle/buff/BuffControlLocks.h"

#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/hero/BHero.h"

namespace orv::app::battle {

LockSet lockSetOf(int id) {
  LockSet s;
  switch (id) {
    case 1:  // stun
    case 43:
    case 75:
    case 76:
      s.move = s.normal = s.skill = s.skillNamesCaster = true;
      s.interrupt = true;
      // All four ids name the caster on the skill lock, but only 1 names it on the interrupt as
      // well.
      s.interruptNamesCaster = id == 1;
      break;
    case 3: s.skill = true; break;  // silence
    case 12: s.move = s.normal = s.skill = s.target = true; break;  // freeze
    case 13: s.move = true; break;  // root
    case 16: s.move = s.normal = s.skill = s.skillNamesCaster = true; break;
    case 21:
    case 23: s.move = s.normal = s.skill = s.target = s.endsWithCaster = true; break;
    case 38: s.move = s.normal = s.skill = s.interrupt = true; break;  // sleep
    case 101: s.move = s.normal = s.skill = s.skillNamesCaster = true; break;  // hit stagger
    default: break;
  }
  return s;
}

void moveLocks(BBuff& effect, BHero& bearer, const LockSet& locks, int sign) {
  BHeroBuff& c = bearer.buff();
  const UnitHandle caster = effect.doHero();
  if (locks.move) c.cMoveRef(sign);
  if (locks.normal) c.cNormalARef(sign);
  // The caster is passed only while raising; lowering passes kNoUnit.
  if (locks.skill) c.cSkillARef(sign, sign > 0 && locks.skillNamesCaster ? caster : kNoUnit);
  if (locks.target) c.cChangeTRef(sign);
  if (sign > 0 && locks.interrupt) bearer.beInterruptSkill(false, locks.interruptNamesCaster ? caster : kNoUnit);
}

bool casterIsDead(const BBuff& effect, const BHero& bearer) {
  // An effect without a caster cannot end by losing it, while a caster whose handle no longer
  // resolves counts as dead.
  if (effect.doHero() == kNoUnit) return false;
  const BHero* caster = heroOf(bearer.battle(), effect.doHero());
  return !caster || caster->isDead();
}

std::optional<bool> BuffLocks::effect() {
  // Kept in a local because the check after onEachRun() must still know which run this was.
  const bool first = effectNum() == 0;
  if (first) {
    moveLocks(*this, bearer(), locks_, 1);
    onFirstRun();
  }
  // Outside the first-run block, so kind 21 hurts on later runs too while its locks go up just
  // once.
  onEachRun();
  // A first run whose damage killed the bearer was removed before it
  // counted, so the base will not clear it: give the locks back here.
  if (first && removed()) onClrEffect();
  return true;
}

void BuffLocks::onClrEffect() {
  moveLocks(*this, bearer(), locks_, -1);
  onClear();
}

bool BuffLocks::endNotTimeCond() { return locks_.endsWithCaster && casterIsDead(*this, bearer()); }

void Buff_16::onFirstRun() {
  BHeroAttr& a = bearer().attr();
  // The amounts really moved are kept for onClear(); if addAttr() reports none, 0 is taken back.
  addedMArmor_ = a.addAttr(Attr_MArmor, params().p1).value_or(0);
  takenPArmor_ = a.decAttr(Attr_PArmor, params().p2);
}

void Buff_16::onClear() {
  BHeroAttr& a = bearer().attr();
  a.decAttr(Attr_MArmor, addedMArmor_);
  a.addAttr(Attr_PArmor, takenPArmor_);
}

void Buff_16::hashState(BattleHash& h) const {
  h.add(addedMArmor_);
  h.add(takenPArmor_);
}

void Buff_21::onEachRun() { buffDecHP(params().p1, params().p1k, bearer()); }

}  // namespace orv::app::battle
