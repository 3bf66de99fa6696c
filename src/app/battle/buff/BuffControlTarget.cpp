#include "app/battle/buff/BuffControlTarget.h"

#include "app/battle/BattleContext.h"
#include "app/battle/buff/BuffControlLocks.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"

namespace orv::app::battle {

std::optional<bool> Buff_2::effect() {
  if (effectNum() > 0) return true;
  BHero& unit = bearer();
  const UnitHandle caster = doHero();
  if (heroOf(unit.battle(), caster)) {
    // The taunt overrides every other target lock and forced target.
    unit.dropForceTarget();
    container().resetChangeTRef();
    unit.changeTarget(caster);
  }
  unit.beInterruptKeepOn(caster);
  container().cChangeTRef(1);
  return true;
}

void Buff_2::onClrEffect() { container().cChangeTRef(-1); }

bool Buff_2::endNotTimeCond() { return casterIsDead(*this, bearer()); }

std::optional<bool> Buff_4::effect() {
  if (effectNum() > 0) return true;
  BHero& unit = bearer();
  container().cSkillARef(1);
  unit.beInterruptSkill(false, doHero());
  unit.changeTarget(unit.player().getMinDisHeroCaller(unit.getPos()));
  // Its enemies let it go, unless it is the last of its side standing.
  if (unit.player().getAliveNum() > 1 && unit.enemy()) {
    BattleContext& b = unit.battle();
    for (UnitHandle h : unit.enemy()->units())
      if (BHero* e = heroOf(b, h); e && !e->isDead() && e->getTarget() == unit.handle()) e->changeTarget(kNoUnit);
  }
  return true;
}

void Buff_4::onClrEffect() {
  bearer().changeTarget(kNoUnit, true, true);
  container().cSkillARef(-1);
}

std::optional<bool> Buff_69::effect() {
  if (effectNum() > 0) return true;
  BHero& unit = bearer();
  if (!unit.enemy()) return true;
  BattleContext& b = unit.battle();
  // By index up to the count at the start: an order may bring no newcomer,
  // but the walk stays safe if one comes.
  const auto& units = unit.enemy()->units();
  const std::size_t count = units.size();
  for (std::size_t i = 0; i < count && i < units.size(); ++i)
    if (BHero* e = heroOf(b, units[i])) e->forceAttack(unit.handle(), std::nullopt, true);
  return true;
}

void Buff_69::onClrEffect() {
  if (!bearer().isDead()) return;
  BHero* caster = heroOf(bearer().battle(), doHero());
  if (!caster) return;
  caster->attr().addAttr(Attr_PAttack, params().p1);
  caster->attr().addAttr(Attr_MAttack, params().p1);
}

}  // namespace orv::app::battle
