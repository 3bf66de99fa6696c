#include "app/battle/BSOnceEffect.h"

#include <array>
#include <cmath>

#include "app/battle/BattleContext.h"
#include "app/battle/hero/BAttrFunc.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"
#include "base/Log.h"

namespace orv::app::battle::BSOnceEffect {
namespace {

// What an effect did, for the notification; quiet effects send none.
struct Outcome {
  OnceEffectReport params;
  bool quiet = false;
};
using EffectFn = Outcome (*)(BHero* doer, BHero& target, const OnceEffectParams& p, int type);

OnceEffectReport hpRecord(double before, double value, double maxHP, bool crit) {
  return {OnceEffectHP{before, value, maxHP, crit}};
}

Outcome cure(BHero* doer, BHero& target, const OnceEffectParams& p, int type) {
  BattleContext& b = target.battle();
  const double before = target.attr().getCurHP();
  const double amount = BAttrFunc::getCureVlue(doer, target, p.p1, p.p1k, type);
  const bool crit = b.critHurtFlag;
  // No cause: the one-shot notification tells the screen, not an HP change.
  target.attr().addHP(amount);
  return {hpRecord(before, amount, target.attr().getMaxHP(), crit)};
}

// Damage through the damage formula with the doer as killer; `maxHP` is the
// limit the record reports (taken before the hit by the percentage damage).
Outcome hurtBy(BHero* doer, BHero& target, double flat, double k, int type, std::optional<double> maxHP) {
  BattleContext& b = target.battle();
  const double before = target.attr().getCurHP();
  // A voided damage comes out 0; the void prompt is not shown for it.
  const double damage = BAttrFunc::getHurtByValue(doer, flat, k, target, type).first;
  const bool crit = b.critHurtFlag;
  const double lost = target.attr().decHP(damage, doer ? doer->handle() : kNoUnit).first;
  return {hpRecord(before, 0 - lost, maxHP.value_or(target.attr().getMaxHP()), crit)};
}

Outcome hurt(BHero* doer, BHero& target, const OnceEffectParams& p, int type) {
  return hurtBy(doer, target, p.p1, p.p1k, type, std::nullopt);
}

Outcome hurtPerc(BHero* doer, BHero& target, const OnceEffectParams& p, int type) {
  // Both parts scale with the target's HP limit, the multiplier too.
  const double maxHP = target.attr().getMaxHP();
  return hurtBy(doer, target, maxHP * p.p1 / 100, maxHP * p.p1k, type, maxHP);
}

Outcome hurtPerc2(BHero* doer, BHero& target, const OnceEffectParams& p, int) {
  const double maxHP = target.attr().getMaxHP();
  const double floorHP = maxHP / 20;
  const double hp = target.attr().getCurHP();
  if (hp <= floorHP) return {{}, true};
  double d = maxHP * p.p1 / 100;
  if (hp - d < floorHP) d = hp - floorHP;
  // No formula: no armour, crit, void or shield; only the one-shot block.
  const double lost = target.attr().decHP(d, doer ? doer->handle() : kNoUnit).first;
  return {hpRecord(hp, 0 - lost, target.attr().getMaxHP(), false)};
}

Outcome getExtract(BHero* doer, BHero& target, const OnceEffectParams& p, int) {
  const double n = std::floor(target.attr().getCurMP() * p.p1 / 100);
  target.attr().decMP(n);
  if (doer) doer->attr().addMP(n, MP_CType_OE);
  return {};
}

Outcome alive(BHero*, BHero& target, const OnceEffectParams& p, int) {
  // A revival takes the dead only (or a unit waiting with 1 HP for its own
  // revive skill): a unit another reviver brought back in the meantime is
  // neither healed nor raised again.
  if (!target.isDead() && !target.inState(HeroState::Die)) return {{}, true};
  // Given although the target is dead, and told with its cause.
  target.attr().addHP(target.attr().getMaxHP() * p.p1 / 100, MP_CType_alive, true);
  // It comes back with the record's share of energy, not with what it held
  // when it fell (the fatal blow itself fills the bar).
  const double energy = 1000 * p.p2 / 100;
  target.attr().decMP(target.attr().getCurMP(), MP_CType_alive);
  target.attr().decAIMP(target.attr().getCurAIMP(), MP_CType_alive);
  target.attr().addMP(energy, MP_CType_OE);
  target.attr().addAIMP(energy, MP_CType_OE);
  target.dealEvent(EVENT_alive);
  return {};
}

Outcome vampire(BHero*, BHero& target, const OnceEffectParams& p, int) {
  target.attr().addHP(p.hurtvalue * p.p1 / 100, HP_CType_vampire);
  return {};
}

Outcome giveMP(BHero*, BHero& target, const OnceEffectParams& p, int) {
  target.attr().addMP(p.p1, MP_CType_OE);
  return {};
}

Outcome exchangePos(BHero* doer, BHero& target, const OnceEffectParams&, int) {
  if (!doer) {
    logError("exchangePos doHero is nil");
    return {{}, true};
  }
  const BPos doerAt = doer->getPos();
  const BPos targetAt = target.getPos();
  // Skill moves: made even while halted, facing kept, marked as such.
  doer->move(targetAt, std::nullopt, 2);
  target.move(doerAt, std::nullopt, 2);
  const BPlayer* foes = doer->enemy();
  doer->forceRefindTarget(foes ? foes->getMinDisHeroNotInvincible(doer->getPos()) : kNoUnit);
  return {};
}

Outcome split(BHero*, BHero&, const OnceEffectParams&, int) { return {}; }

// Effect `inner` on every unit of a side within p1 of the doer (0: no
// limit), with p2 and p2k as its parameters; each inner effect tells itself.
Outcome around(BHero* doer, const char* name, bool enemies, int inner, const OnceEffectParams& p, int type) {
  if (!doer) {
    logError("%s doHero is nil", name);
    return {{}, true};
  }
  const BPlayer* side = enemies ? doer->enemy() : &doer->player();
  if (!side) return {{}, true};
  UnitList reached;
  side->getRangHero(reached, doer->getPos(), p.p1);
  OnceEffectParams each;
  each.p1 = p.p2;
  each.p1k = p.p2k;
  for (UnitHandle h : reached)
    if (BHero* u = heroOf(doer->battle(), h)) effect(*u, doer, inner, each, 0, type);
  return {{}, true};
}

Outcome angHurt(BHero* doer, BHero&, const OnceEffectParams& p, int type) {
  return around(doer, "angHurt", true, HOE_oncee_4, p, type);
}
Outcome angCure(BHero* doer, BHero&, const OnceEffectParams& p, int type) {
  return around(doer, "angCure", false, HOE_oncee_2, p, type);
}

const std::array<EffectFn, HOE_oncee_18 + 1>& table() {
  static const std::array<EffectFn, HOE_oncee_18 + 1> t = [] {
    std::array<EffectFn, HOE_oncee_18 + 1> e{};
    e[HOE_oncee_1] = e[HOE_oncee_2] = e[HOE_oncee_5] = e[HOE_oncee_6] = e[HOE_oncee_9] = &cure;
    e[HOE_oncee_3] = e[HOE_oncee_4] = e[HOE_oncee_7] = &hurt;
    e[HOE_oncee_8] = &hurtPerc;
    e[HOE_oncee_10] = &hurtPerc2;
    e[HOE_oncee_11] = &getExtract;
    e[HOE_oncee_12] = &alive;
    e[HOE_oncee_13] = &vampire;
    e[HOE_oncee_14] = &giveMP;
    e[HOE_oncee_15] = &exchangePos;
    e[HOE_oncee_16] = &split;
    e[HOE_oncee_17] = &angHurt;
    e[HOE_oncee_18] = &angCure;
    return e;
  }();
  return t;
}

}  // namespace

void init() { (void)table(); }

bool has(int effectId) {
  return effectId >= 0 && effectId < static_cast<int>(table().size()) && table()[static_cast<std::size_t>(effectId)];
}

void effect(BHero& target, BHero* doer, int effectId, const OnceEffectParams& params, int buffId, int damageType) {
  if (!has(effectId)) return;
  const Outcome out = table()[static_cast<std::size_t>(effectId)](doer, target, params, damageType);
  if (out.quiet) return;
  target.battle().notifier.skillOnceEffect(target.getPID(), target.getFIdx(), doer ? doer->getPID() : 0,
                                           doer ? doer->getFIdx() : 0, effectId, out.params, buffId);
}

}  // namespace orv::app::battle::BSOnceEffect
