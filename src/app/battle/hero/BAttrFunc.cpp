/*
 * Turns unit attributes into hit, crit, damage, cure and energy numbers. getHurtByValue() is the
 * centre: it clears the battle's crit flag, checks for a void, rolls the crit, applies armour and
 * then takes off the target's reductions. Rolls come from one sequence shared by the battle, so
 * moving an early return past a roll, or reordering rolls, changes the results of later ones.
 */
#include "app/battle/hero/BAttrFunc.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/props/mpgetprop.h"

namespace orv::app::battle::BAttrFunc {
namespace {

constexpr double kCritCap = 0.8;

double attr(const BHero* u, int id) { return u ? u->attr().getAttr(id) : 0; }
double atLeast0(double v) { return v > 0 ? v : 0; }
int roll100(const BHero& anyUnit) { return static_cast<int>(anyUnit.battle().combat.below(100)); }

// Rounds down and cuts negatives: 3.9 gives 3, while 0.7, -2 and a missing unit give 0.
double flooredBonus(const BHero* u, int id) {
  const double v = attr(u, id);
  return v > 0 ? std::floor(v) : 0;
}

}  // namespace

// Types other than 1 and 2 take the mean of both attacks, each cut at 0 first: 100 and 50 give 75.
double getAttackValue(const BHero* unit, int type) {
  if (!unit) return 0;
  const double p = atLeast0(unit->attr().getAttr(Attr_PAttack));
  const double m = atLeast0(unit->attr().getAttr(Attr_MAttack));
  if (type == 1) return p;
  if (type == 2) return m;
  return (p + m) / 2;
}

// Dodge 425 above hit gives c = 0.5, so rolls 50 to 99 dodge. The floor of 0.25 limits dodging to
// 75 rolls in 100. When hit is at least dodge, nothing is drawn.
bool isDodge(const BHero* attacker, const BHero& target) {
  double c = 1 + (attr(attacker, Attr_Hit) - target.attr().getAttr(Attr_Dodge)) / 850;
  if (c >= 1) return false;
  if (c < 0.25) c = 0.25;
  const int r = roll100(target);
  return !(100 * c > r);
}

// With a difference of 100 and both units at level 50, type 1 gives 100 / (100 + 700 * 0.6), about
// 0.19, and type 2 gives 100 / (100 + 500 * 0.6) = 0.25. Other types add both differences and take
// the mean of the two chances.
double critChance(const BHero& a, const BHero& t, int type) {
  const double pd = a.attr().getAttr(Attr_PCrit) - t.attr().getAttr(Attr_PDeCrit);
  const double md = a.attr().getAttr(Attr_MCrit) - t.attr().getAttr(Attr_MDeCrit);
  const double d = type == 1 ? pd : type == 2 ? md : pd + md;
  if (d <= 0) return 0;
  const double L = a.getLvl(), T = t.getLvl();
  // A target far above the attacker drives the denominator to 0 or below:
  // the chance is then the cap the formula approaches from that side.
  auto chance = [&](double base) {
    const double den = d + 2 * (L - T) + base * (0.1 + 0.01 * L);
    if (den <= 0) return kCritCap;
    return std::min(d / den, kCritCap);
  };
  const double p = chance(700), m = chance(500);
  const double c = type == 1 ? p : type == 2 ? m : (p + m) / 2;
  return std::min(c, kCritCap);
}

bool isCrit(const BHero& a, const BHero& t, int type) {
  if (a.mustCrit()) return true;
  const double c = critChance(a, t, type);
  // Needed because of the >= below: a chance of 0 would still crit on a roll of 0. A chance of
  // 0.25 crits on rolls 0 to 25.
  if (c <= 0) return false;
  return 100 * c >= roll100(a);
}

double critMultiplier(const BHero* attacker, const BHero& target, int type) {
  if (!attacker || !isCrit(*attacker, target, type)) return 1;
  target.battle().critHurtFlag = true;
  // A lead of 300 gives 1.5 + 0.5 = 2; a deficit of 300 would give 1 and is raised to 1.2.
  const double m = 1.5 + (attacker->attr().getAttr(Attr_CritV) - target.attr().getAttr(Attr_DecCritHurt)) / 600;
  return m < 1.2 ? 1.2 : m;
}

double armourTransfer(const BHero* attacker, const BHero& target, int type) {
  if (!attacker) return 0;
  if (type != 1 && type != 2) return std::floor(getAttackValue(attacker, type));
  const double armour = target.attr().getAttr(type == 1 ? Attr_PArmor : Attr_MArmor);
  const double pierce = attacker->attr().getAttr(type == 1 ? Attr_PDeArmor : Attr_MDeArmor);
  // Pierce beyond the armour adds nothing.
  const double e = std::max(armour - pierce, 0.0);
  double A = getAttackValue(attacker, type);
  // An attack of at least 1 keeps the division below from becoming 0 / 0 when no armour is left.
  if (A <= 0) A = 1;
  // Attack 300 against 100 remaining armour gives 90000 / 600 = 150, and type 2 then has 125.
  double t = A * A / (A + 3 * e);
  if (type == 2) t /= 1.2;
  return std::floor(t);
}

std::pair<double, std::optional<int>> getHurtByValue(const BHero* attacker, double flat, std::optional<double> k,
                                                      BHero& target, int type) {
  BattleContext& b = target.battle();
  // Cleared before the early returns, so a hit without damage does not carry the crit of the one
  // before.
  b.critHurtFlag = false;
  const double kk = k.value_or(0);
  if (kk == 0 && flat == 0) return {0, std::nullopt};
  if (target.buff().isVoid(type)) {
    if (type == 1) return {0, ShowPromptID_VoidPA};
    if (type == 2) return {0, ShowPromptID_VoidMA};
    return {0, std::nullopt};
  }
  const double M = critMultiplier(attacker, target, type);
  // The crit scales only the armour part. With k 1.5, transfer 150, multiplier 2, flat 50 and no
  // bonuses, the damage is 450 + 50 = 500.
  double damage = kk * armourTransfer(attacker, target, type) * M + attr(attacker, Attr_AddHurt) +
                  (attacker && target.isMonster() ? attacker->attr().getAttr(Attr_ForMonsterHurt) : 0) +
                  target.attr().getAttr(Attr_BeExtHurt) - target.attr().getAttr(Attr_DecHurt) + flat;
  // Damage below 1 becomes 1, unless attack prompts are pending; then the hit counts as 0. It runs
  // before the reductions, so they work on at least 1, and again after them.
  auto floorAt1 = [&b](double v) -> std::optional<double> {
    if (v >= 1) return v;
    if (b.attackPrompts.count > 0) return std::nullopt;
    return 1.0;
  };
  auto first = floorAt1(damage);
  if (!first) return {0, std::nullopt};
  damage = *first;
  // The attack value before armour and crit, handed to the reductions beside the computed damage.
  const double source = attacker && kk != 0 ? kk * getAttackValue(attacker, type) + flat : flat;
  damage -= target.buff().getDecHurtV(attacker ? attacker->handle() : kNoUnit, damage, type, source);
  auto second = floorAt1(damage);
  return {second ? *second : 0, std::nullopt};
}

// Attack 200 with k 1, flat 100 and both cure attributes at 75 gives 300 * (1 + 0.25 + 0.25) = 450
// before the crit. Without a caster only the flat part and the target's bonus count, and no crit
// is rolled.
double getCureVlue(const BHero* caster, const BHero& target, double flat, std::optional<double> k, int type) {
  const double A = caster ? getAttackValue(caster, type) : 0;
  const double h = caster ? caster->attr().getAttr(Attr_CureE) / 300 : 0;
  const double bonus = target.attr().getAttr(Attr_BeCureE) / 300;
  double cure = (k.value_or(0) * A + flat) * (1 + h + bonus);
  target.battle().critHurtFlag = false;
  cure *= critMultiplier(caster, target, type);
  return std::floor(cure);
}

double getVampireVlue(const BHero* attacker, const BHero&, double damage, int type) {
  const double A = getAttackValue(attacker, type);
  const double V = attr(attacker, Attr_VampireLvl);
  // No rating, no steal: and no division by a sum of 0.
  if (V <= 0) return 0;
  // Attack 1000 and rating 100 give 100 / 500 = 0.2, so 300 damage returns 60. Rating 200 would
  // give a third and is held at 0.25.
  double rate = V / (0.4 * A + V);
  if (rate > 0.25) rate = 0.25;
  if (!(rate > 0)) return 0;
  return std::floor(rate * damage);
}

bool isThumpHurt(const BHero& attacker, const BHero& target) {
  const double a = attacker.attr().getAttr(Attr_Thump), b = target.attr().getAttr(Attr_Thump);
  if (a <= 0 && b <= 0) return false;
  const double t = a - b;
  if (t <= 0) return false;
  // The left side approaches 100 / 19, about 5.3, so even a huge lead succeeds on rolls 0 to 5
  // only. A lead of 100 gives exactly 5.
  return 100 * t / (19 * t + 100) >= roll100(attacker);
}

double getKillHPRegenVlue(const BHero* unit) { return flooredBonus(unit, Attr_KillHPRegen); }
double getHPRefValue(const BHero* unit) { return flooredBonus(unit, Attr_HPRef); }
double getKillExtMPValue(const BHero* unit) { return flooredBonus(unit, Attr_KillExtEnergyReCover); }
double getAttackExtMPValue(const BHero* unit) { return flooredBonus(unit, Attr_AtkExtEnergyReCover); }
double getBeAttackExtMPValue(const BHero& unit, double) { return flooredBonus(&unit, Attr_BeAtkEnergyReCover); }

double decNBuffKeepTime(const BHero& bearer, double keepTime) {
  const double d = bearer.attr().getAttr(Attr_DecNBuff);
  if (d <= 0) return keepTime;
  // A value of 100 turns 10 into 8. From 300 upwards the cut stays at 0.6, so at least 40 percent
  // of the time remains.
  return keepTime * (1 - std::min(d / 500, 0.6));
}

}  // namespace orv::app::battle::BAttrFunc

namespace orv::app::battle::BSkillFuncM {
namespace {

// A loss of 250 from a maximum of 1000 with factor 400 gives 0.25 * 400 = 100. Position types
// other than 1 and 2 use the back factor.
double fromDamage(const BHero& unit, double damage, int front, int mid, int back, int least) {
  const double k = unit.posType() == 1 ? front : unit.posType() == 2 ? mid : back;
  const double maxHP = unit.attr().getMaxHP();
  // A limit of 0 or less has no share: only the least gain.
  const double share = maxHP > 0 ? damage / maxHP : 0;
  double gain = std::floor(share * k);
  if (!std::isfinite(gain) || gain < least) gain = least;
  return gain;
}

}  // namespace

double getHurtMP(const BHero& unit, double damage) {
  const props::MPGetRow& r = unit.battle().MPgetprop;
  // The attribute bonus is added after the least gain is applied, so it still counts for tiny
  // losses. The AI energy below has its own factors and no such bonus.
  return fromDamage(unit, damage, r.FrontRowHP2MP, r.MidRowHP2MP, r.LastRowHP2MP, r.MinHP2MP) +
         BAttrFunc::getBeAttackExtMPValue(unit, 0);
}

double getHurtAIMP(const BHero& unit, double damage) {
  const props::MPGetRow& r = unit.battle().MPgetprop;
  return fromDamage(unit, damage, r.FrontRowHP2AIMP, r.MidRowHP2AIMP, r.LastRowHP2AIMP, r.MinHP2AIMP);
}

}  // namespace orv::app::battle::BSkillFuncM
