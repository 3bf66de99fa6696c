/*
 * Rewrites the damage of a hit on its way to the bearer. Each effectOnHurt returns whether the
 * shield acted and the damage that is left; {false, damage} hands the hit on unchanged. The tests
 * are written as !(x > 0) so that a value that is not a number fails them as well. The run method
 * of these shields returns false, so their runs are not counted, except that the banishment counts
 * its single set-up by hand.
 */
#include "app/battle/buff/BuffShield.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BattleHash.h"
#include "app/battle/buff/BBuffRegistry.h"
#include "app/battle/buff/BuffKindHelpers.h"
#include "app/battle/buff/BuffKindList.h"

namespace orv::app::battle {
namespace {


// The type a magic hit carries; a physical one carries 1.
constexpr int kMagic = 2;

// A shield whose numbers are no numbers does not act: a hit never turns
// into a damage that is not a number.
bool numbers(const EffectParams& p) { return std::isfinite(p.p1) && std::isfinite(p.p1k) && std::isfinite(p.p2); }

// The delayed bounce of a magic reflect: the owner is the attacker it hits;
// the effect itself may be gone by then, so the timer carries what the hurt
// needs (caster, damage type, value and multiplier).
void bounceBack(BattleContext& battle, uint32_t owner, const TimerParams& p) {
  BHero* target = heroOf(battle, owner);
  if (!target || target->isDead()) return;
  BBuff::statusDecHP(battle, static_cast<UnitHandle>(p.a), static_cast<int>(p.b), HStatus_buff_54, p.x, p.y,
                     *target);
}

}  // namespace

// ---- Absorb shields -------------------------------------------------------------

template <int Id, int Type>
std::optional<bool> BuffAbsorb<Id, Type>::effect() {
  // Sets the capacity only; effectValue stays, so what was already absorbed remains spent. Before
  // the first run maxValue is 0 and hits pass in full.
  maxValue = params().p1;
  return false;
}

template <int Id, int Type>
std::pair<bool, double> BuffAbsorb<Id, Type>::effectOnHurt(UnitHandle, double damage, int type, double) {
  if (!(damage > 0) || type != Type || !std::isfinite(maxValue)) return {false, damage};
  // With a capacity of 100 and 70 absorbed, 30 is left: a hit of 20 is swallowed whole, while a
  // hit of 50 loses 30, fills the shield and goes on with 20.
  const double left = maxValue - effectValue;
  if (left > 0 && damage <= left) {
    effectValue += damage;
    damage = 0;
  } else if (left > 0) {
    effectValue = maxValue;
    damage -= left;
  }
  // The prompt appears only when nothing of the hit is left; a partly absorbed hit shows none.
  if (damage <= 0) bearer().battle().attackPrompts.push(ShowPromptID_Absorb);
  return {true, damage};
}

template <int Id, int Type>
void BuffAbsorb<Id, Type>::hashState(BattleHash& h) const {
  h.add(effectValue);
  h.add(maxValue);
}
template class BuffAbsorb<6, 2>;
template class BuffAbsorb<7, 1>;

// ---- Cut, reflect, banishment, absorb into healing ------------------------------

std::pair<bool, double> Buff_17::effectOnHurt(UnitHandle attacker, double damage, int, double) {
  if (attacker == kNoUnit || !(damage > 0) || !numbers(params())) return {false, damage};
  // Without this case a p1 of 120 would turn a hit of 200 into -40. Below 100 the cut is plain: p1
  // 30 leaves 140 of 200.
  if (params().p1 >= 100) return {true, 0};
  return {true, damage * (100 - params().p1) / 100};
}

std::pair<bool, double> Buff_54::effectOnHurt(UnitHandle attacker, double damage, int type, double source) {
  if (type != kMagic || attacker == kNoUnit || !(source > 0) || !numbers(params())) return {false, damage};
  BattleContext& battle = bearer().battle();
  battle.attackPrompts.push(ShowPromptID_BounceHurt);
  // Taken from the source value, not from the damage that reached this shield. A source of 300 at
  // p1 20 bounces 60; a source of 3 would give 0.6 and is raised to 1.
  const double bounce = std::max(source * params().p1 / 100, 1.0);
  TimerParams p;
  p.a = static_cast<int64_t>(doHero());
  p.b = pmType();
  p.x = bounce;
  p.y = params().p1k;
  battle.timers.addOnceEvent(0, &bounceBack, attacker, p);
  battle.attackPrompts.push(ShowPromptID_VoidMA);
  return {true, 0};
}

void Buff_66::setUp() {
  if (effectNum() > 0) return;
  BHeroBuff& c = container();
  c.cVoidPHurtRef(1);
  c.cNormalARef(1);
  BHeroAttr& a = bearer().attr();
  // The amount is stored because the clearing must return exactly this. At speed 200 and p2 30 it
  // is 60; the same percentage of the reduced 140 would return only 42.
  decMoveSpeed = a.getAttr(Attr_MvSpeed) * params().p2 / 100;
  a.decAttr(Attr_MvSpeed, decMoveSpeed);
  // Counted by hand: the set-up happens once and its clearing will run.
  markRun();
}

std::optional<bool> Buff_66::effect() {
  setUp();
  // markRun in setUp has already counted the run.
  return false;
}

std::pair<bool, double> Buff_66::effectOnHurt(UnitHandle attacker, double damage, int type, double) {
  // Comes before the tests, so a hit that arrives ahead of the first run sets up the banishment
  // even when it is not magic.
  setUp();
  if (attacker == kNoUnit || !(damage > 0) || type != kMagic || !numbers(params())) return {false, damage};
  return {true, damage * (100 + params().p1) / 100};
}

void Buff_66::onClrEffect() {
  BHeroBuff& c = container();
  // The void counter is shared with Buff_46, so it is stepped down by one and not zeroed; an
  // immunity held beside this effect keeps its own count.
  c.cVoidPHurtRef(-1);
  c.cNormalARef(-1);
  bearer().attr().addAttr(Attr_MvSpeed, decMoveSpeed);
}

void Buff_66::hashState(BattleHash& h) const { h.add(decMoveSpeed); }

std::pair<bool, double> Buff_67::effectOnHurt(UnitHandle, double damage, int, double) {
  if (!(damage > 0) || !numbers(params())) return {false, damage};
  // Any damage type is taken: a hit of 200 at p1 25 passes 50 to the heal, and the bearer loses
  // nothing.
  buffAddHP(damage * params().p1 / 100, params().p1k, bearer(), false);
  bearer().battle().attackPrompts.push(ShowPromptID_Absorb);
  return {true, 0};
}

void addShieldKinds(BBuffRegistry& kinds) {
  kinds.add(6, &makeBuffKind<Buff_6>);
  kinds.add(7, &makeBuffKind<Buff_7>);
  kinds.add(17, &makeBuffKind<Buff_17>);
  kinds.add(54, &makeBuffKind<Buff_54>);
  kinds.add(66, &makeBuffKind<Buff_66>);
  kinds.add(67, &makeBuffKind<Buff_67>);
  // The bodies of this and the following kinds are in BuffImmunity.cpp. A new BuffVoid id must be
  // instantiated there too, or it will not link.
  kinds.add(46, &makeBuffKind<Buff_46>);
  kinds.add(47, &makeBuffKind<Buff_47>);
  kinds.add(71, &makeBuffKind<Buff_71>);
  kinds.add(118, &makeBuffKind<Buff_118>);
  kinds.add(111, &makeBuffKind<Buff_111>);
  kinds.add(45, &makeBuffKind<Buff_45>);
}

}  // namespace orv::app::battle
