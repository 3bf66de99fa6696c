/*
 * Runs the kinds that need more than a table of attribute changes. Each acts while effectNum() is
 * 0 and has a matching undo at its clear. 65 and 112 remember the values they moved or replaced,
 * while 115 and 119 raise and lower a reference count on the container, so overlapping effects
 * each hold their own share.
 */
#include "app/battle/buff/BuffAttrOwnRules.h"

#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/hero/BHero.h"

namespace orv::app::battle {

void Buff_65::moveAttack(int sign) {
  BHeroAttr& a = bearer().attr();
  const int type = pmType();
  for (int attr : {Attr_PAttack, Attr_MAttack}) {
    if ((attr == Attr_PAttack && type == 2) || (attr == Attr_MAttack && type == 1)) continue;
    if (sign > 0) a.addAttr(attr, attackValue_);
    else a.decAttr(attr, attackValue_);
  }
}

std::optional<bool> Buff_65::effect() {
  if (effectNum() > 0) return true;
  attackValue_ = params().p1;
  moveAttack(1);
  if (params().p2 > 0) {
    incHPLimitValue_ = params().p2;
    bearer().attr().incHPLimit(incHPLimitValue_);
  }
  // The immunity is added as a status of its own with this effect's keep time; onClrEffect() does
  // not touch it.
  container().addStatus(skill(), Buff_115::HStatusId, keepTime(), cd());
  return true;
}

void Buff_65::onClrEffect() {
  if (bearer().isDead()) return;
  moveAttack(-1);
  // Stays 0 when p2 was not above 0, so a limit that was never raised is not lowered.
  if (incHPLimitValue_ > 0) bearer().attr().decHPLimit(incHPLimitValue_);
}

void Buff_65::hashState(BattleHash& h) const {
  h.add(attackValue_);
  h.add(incHPLimitValue_);
}

std::optional<bool> Buff_112::effect() {
  if (effectNum() > 0) return true;
  const double type = params().p1;
  // Exact matches only: 0 or 2.5 changes nothing and leaves oldAPMType_ empty, which tells the
  // clear to restore nothing.
  if (type == 1 || type == 2 || type == 3) {
    oldAPMType_ = bearer().normalAPMType();
    bearer().setNormalAPMType(static_cast<int>(type));
  }
  return true;
}

void Buff_112::onClrEffect() {
  if (oldAPMType_) bearer().setNormalAPMType(*oldAPMType_);
}

void Buff_112::hashState(BattleHash& h) const { h.add(oldAPMType_.value_or(0)); }

std::optional<bool> Buff_115::effect() {
  if (effectNum() == 0) container().cAddBuffRef(1);
  return true;
}
void Buff_115::onClrEffect() { container().cAddBuffRef(-1); }

std::optional<bool> Buff_119::effect() {
  if (effectNum() == 0) container().cAddCtlBuffRef(1);
  return true;
}
void Buff_119::onClrEffect() { container().cAddCtlBuffRef(-1); }

}  // namespace orv::app::battle
