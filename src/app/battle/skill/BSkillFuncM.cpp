/*
 * Turns the rule numbers of a skill's data row into behaviour: first target, area, misses, damage
 * values, trigger conditions and the middle phase of an attack. Each family of rules is a table
 * that init() fills once and that is indexed by the row's number; a number without a rule gets the
 * fallback of the function that looked it up. ckFirstTarget sets skill.target, which getTarget and
 * many later rules read and a few replace. The middle phase keeps its state in skill.mid:
 * onStartMidAttack resets it, midAttackEffect and isEndMidAttack advance it, and onEndMidAttack
 * removes the status effects it gathered.
 */
#include "app/battle/skill/BSkillFuncM.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/battle/BFunc.h"
#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/pos/BFieldGeometry.h"
#include "app/battle/pos/BFlyItem.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/battle/skill/BHeroSkillEvent.h"
#include "app/battle/skill/SkillKinds.h"
#include "app/props/skillprop.h"
#include "app/props/skilldataprop.h"
#include "base/Log.h"

namespace orv::app::battle::BSkillFuncM {
namespace {

// The counts are the highest rule numbers. The tables have one slot more, so a number from the
// data is the index itself and slot 0 stays empty. A new rule needs its count raised and its
// function placed at the matching position in the initialiser.
constexpr int kFirstTargetRules = 18;
constexpr int kAreaRules = 26;
constexpr int kHurtValueRules = 5;
constexpr int kEventRules = 5;
constexpr int kMidEffectRules = 7;
constexpr int kEndMidRules = 6;
constexpr double kDashSpeed = 1000;
constexpr double kChaseStop = 100;
constexpr double kDashEnd = 10;
constexpr double kChargeShort = 40;

using FirstTargetFn = UnitHandle (*)(BSkill&);
using AreaFn = void (*)(BSkill&, Area&);
using HurtValueFn = std::pair<double, double> (*)(BSkill&, double attack, const BHero&, int targetIdx);
using EventFn = bool (*)(BSkill&, const SkillEventParams&);
using MidEffectFn = bool (*)(BSkill&);
using EndMidFn = bool (*)(BSkill&);

// The miss checks, by (area rule, first-target rule).
enum class MissCheck : uint8_t { None, CasterReach, TargetAreaOwnExempt, TargetArea, AreaRadius, Rectangle };

// Slots that are not filled stay null, or MissCheck::None, and the callers take that as "no rule".
struct Tables {
  bool built = false;
  std::array<FirstTargetFn, kFirstTargetRules + 1> firstTargetType2Func{};
  std::array<AreaFn, kAreaRules + 1> gaRangType2Func{};
  std::array<std::array<MissCheck, kFirstTargetRules + 1>, kAreaRules + 1> ckMissARangType2FirstTargetTypeFunc{};
  std::array<HurtValueFn, kHurtValueRules + 1> getSkillHurtValueType2Func{};
  std::array<EventFn, kEventRules + 1> ckEventType2Func{};
  std::array<MidEffectFn, kMidEffectRules + 1> midAttackEffect2Func{};
  std::array<EndMidFn, kEndMidRules + 1> endMidAttackType2Func{};
};

Tables& tables() {
  static Tables t;
  return t;
}

// Gives the slot's value, or a value-initialised one (null for a function pointer) when n is
// outside the table, so callers handle slot 0 and a bad number with the same null test.
template <class Array>
auto ruleOf(const Array& a, int n) -> typename Array::value_type {
  if (n < 0 || static_cast<std::size_t>(n) >= a.size()) return {};
  return a[static_cast<std::size_t>(n)];
}

BHero* unitOf(const BSkill& s, UnitHandle h) { return heroOf(s.battle(), h); }
BPlayer& own(const BSkill& s) { return s.player(); }
BPlayer* foes(const BSkill& s) { return s.enemy(); }
const props::SkillDataRow& row(const BSkill& s) { return s.skillD(); }

// A handle that leads to no unit counts as not alive, kNoUnit included when it resolves to none.
bool alive(const BSkill& s, UnitHandle h) {
  const BHero* u = unitOf(s, h);
  return u && !u->isDead();
}

// The caster's forced target while it lives.
UnitHandle forced(const BSkill& s) {
  const UnitHandle f = s.hero().forceTarget();
  return alive(s, f) ? f : kNoUnit;
}

// ---- First-target rules -----------------------------------------------------------------

// The rules that start with the forced target look for another only without
// one, so a random pick draws only when it is used.
UnitHandle ft1(BSkill& s) {
  // Only the forced target is checked for life; the caster's ordinary target is handed on as it
  // is, which is why ft2 and ft3 test the result again.
  if (const UnitHandle f = forced(s); f != kNoUnit) return f;
  return s.hero().getTarget();
}
UnitHandle ft2(BSkill& s) {
  const UnitHandle t = ft1(s);
  // Without an enemy side there is nothing to search, so even a dead or empty target is returned
  // here.
  if (alive(s, t) || !foes(s)) return t;
  return foes(s)->getMinDisHeroCaller(s.hero().getPos());
}
UnitHandle ft3(BSkill& s) {
  const UnitHandle t = ft1(s);
  if (alive(s, t) || !foes(s)) return t;
  return foes(s)->getMaxDisHeroCaller(s.hero().getPos());
}
UnitHandle ft4(BSkill& s) {
  if (const UnitHandle f = forced(s); f != kNoUnit) return f;
  return foes(s) ? foes(s)->getMinDisHeroCaller(s.hero().getPos()) : kNoUnit;
}
UnitHandle ft5(BSkill& s) {
  if (const UnitHandle f = forced(s); f != kNoUnit) return f;
  return foes(s) ? foes(s)->getMaxDisHeroCaller(s.hero().getPos()) : kNoUnit;
}
UnitHandle ft6(BSkill& s) { return s.hero().handle(); }
// Rules that pick from the caster's own side do not look at the forced target.
UnitHandle ft7(BSkill& s) { return own(s).getMinHpHero(); }
UnitHandle ft8(BSkill& s) { return own(s).getMaxBehurtHero(s.hero().handle()); }
UnitHandle ft9(BSkill& s) {
  if (const UnitHandle f = forced(s); f != kNoUnit) return f;
  return foes(s) ? foes(s)->getMinHpHero() : kNoUnit;
}
UnitHandle ft10(BSkill& s) {
  if (const UnitHandle f = forced(s); f != kNoUnit) return f;
  // Unlike the other enemy rules, this one falls back to the caster itself when there is no enemy
  // side.
  return foes(s) ? foes(s)->getMaxBehurtHero(s.hero().handle()) : s.hero().handle();
}
UnitHandle ft11(BSkill& s) { return own(s).getRandomAliveHero(); }
UnitHandle ft12(BSkill& s) {
  if (const UnitHandle f = forced(s); f != kNoUnit) return f;
  return foes(s) ? foes(s)->getRandomAliveHero() : kNoUnit;
}
UnitHandle ft13(BSkill& s) { return own(s).getMinHpPercHero().first; }
UnitHandle ft14(BSkill& s) {
  if (const UnitHandle f = forced(s); f != kNoUnit) return f;
  return foes(s) ? foes(s)->getMinHpPercHero().first : kNoUnit;
}
// The forced target is taken without a test for life, and there is no fallback: without one the
// first-target check fails.
UnitHandle ft15(BSkill& s) { return s.hero().forceTarget(); }
UnitHandle ft17(BSkill& s) { return own(s).getMaxUnFullMPHero(s.hero().handle()); }
UnitHandle ft18(BSkill& s) { return own(s).getCurDieHero(s.hero()); }

void initCkFirstTarget(Tables& t) {
  // The position in the list is the rule number. Number 16 shares ft1 with number 1.
  t.firstTargetType2Func = {nullptr, ft1, ft2, ft3, ft4, ft5, ft6, ft7, ft8, ft9,
                            ft10, ft11, ft12, ft13, ft14, ft15, ft1, ft17, ft18};
}

// ---- Area rules ---------------------------------------------------------------------------

void targetAlone(BSkill& s, Area& a, bool single) {
  // The flag does not change the list. It only tells a lone-target rule (ar1) from one that gives
  // the same unit without the mark (ar10), and getTarget copies it to the skill.
  if (s.target != kNoUnit) a.units.push(s.target);
  a.singleTarget = single;
}
void ar1(BSkill& s, Area& a) { targetAlone(s, a, true); }
void ar2(BSkill& s, Area& a) {
  if (foes(s)) a.units = foes(s)->getAliveHero();
}
void ar4(BSkill& s, Area& a) {
  if (foes(s)) foes(s)->getRangHero(a.units, s.heroStartPos, row(s).ARang);
}
void ar5(BSkill& s, Area& a) {
  // The target first, whatever its side or state, then the others around
  // where it stood.
  if (s.target == kNoUnit) return;
  a.units.push(s.target);
  if (foes(s)) foes(s)->getRangHero(a.units, s.targetStartPos, row(s).ARang, s.target);
}
// k is the band's height factor in units of SceneGridHight. A ranged skill reaches across the
// whole field, so its ARang does not limit the length. rectangleMiss repeats these numbers and
// must change along with them.
void rectangle(BSkill& s, Area& a, double k) {
  if (!foes(s)) return;
  const double length = s.ranged() ? kFieldWidth : row(s).ARang;
  foes(s)->getRectHero(a.units, s.heroStartPos, s.startDir, length, k * SceneGridHight);
}
void ar6(BSkill& s, Area& a) { rectangle(s, a, 1.5); }
void ar7(BSkill& s, Area& a) {
  if (foes(s)) foes(s)->getAheadRangHero(a.units, s.hero().getPos(), s.hero().getTargetDir(), row(s).ARang);
}
void ar9(BSkill& s, Area& a) { a.units = own(s).getAllAliveHero(); }
void ar10(BSkill& s, Area& a) { targetAlone(s, a, false); }
// Built like ar5, but the others around the target come from the caster's own side.
void ar12(BSkill& s, Area& a) {
  if (s.target == kNoUnit) return;
  a.units.push(s.target);
  own(s).getRangHero(a.units, s.targetStartPos, row(s).ARang, s.target);
}
void ar14(BSkill& s, Area& a) { rectangle(s, a, 1); }
void ar15(BSkill& s, Area& a) {
  if (foes(s)) foes(s)->getAheadSectorHero(a.units, s.hero().getPos(), s.hero().getTargetDir(), row(s).ARang);
}
// The same circle as in ar5, but the target gets no place of its own: it is listed only if
// getRangHero finds it.
void ar17(BSkill& s, Area& a) {
  if (foes(s)) foes(s)->getRangHero(a.units, s.targetStartPos, row(s).ARang);
}
// Measured from where the caster stands now, while ar4 uses the stored start position; the two
// differ once the caster has moved.
void ar19(BSkill& s, Area& a) {
  if (foes(s)) foes(s)->getRangHero(a.units, s.hero().getPos(), row(s).ARang);
}
void ar20(BSkill& s, Area& a) { rectangle(s, a, 2); }
void ar21(BSkill& s, Area& a) { rectangle(s, a, 3); }
void ar22(BSkill& s, Area& a) {
  a.singleTarget = true;
  // A dead or missing target is replaced on the skill itself, so later rules that read
  // skill.target see the new unit, or kNoUnit when none is found ahead.
  if (!alive(s, s.target))
    s.target = foes(s) ? foes(s)->getAheadMinDisHero(s.hero().getPos(), s.startDir, row(s).ARang) : kNoUnit;
  if (s.target != kNoUnit) a.units.push(s.target);
}
void ar23(BSkill& s, Area& a) {
  if (foes(s)) a.units = foes(s)->getRandomHero(row(s).ANum);
}
void ar24(BSkill& s, Area& a) {
  // The mark is set before the test for enemies, so an area of points is known as one even when it
  // holds no units.
  a.points = true;
  if (!foes(s)) return;
  for (const BPos& p : s.strikePoints()) foes(s)->getRangHero(a.units, p, row(s).ARang);
}
void ar26(BSkill& s, Area& a) {
  // Both sides of the caster's start, the band's height not widened.
  if (foes(s)) foes(s)->getRectHero(a.units, s.heroStartPos, 0, kFieldWidth, row(s).ARang / 2.0);
}

void initGetTarget(Tables& t) {
  // Several numbers share a function: 3 uses ar2, 8 ar7, 11 ar5, 13 ar10, 16 and 25 ar15, and 18
  // ar1. Sharing the area does not mean sharing the miss check, which is looked up by the number:
  // 1 and 18 are judged differently.
  t.gaRangType2Func = {nullptr, ar1,  ar2,  ar2,  ar4,  ar5,  ar6,  ar7,  ar7,  ar9,  ar10, ar5,  ar12, ar10,
                       ar14,    ar15, ar15, ar17, ar1,  ar19, ar20, ar21, ar22, ar23, ar24, ar15, ar26};
}

// ---- Miss checks -------------------------------------------------------------------------------

void initCkAttackMiss(Tables& t) {
  // Fills each pair of the two lists. Pairs that are not set stay None and do not miss by
  // position: area 4 with first-target rule 6 is checked against the caster's reach, area 4 with
  // rule 1 is not. The numbers index the table unchecked, so they must stay within its size.
  auto set = [&t](std::initializer_list<int> areas, std::initializer_list<int> firsts, MissCheck check) {
    for (int a : areas)
      for (int f : firsts) t.ckMissARangType2FirstTargetTypeFunc[static_cast<std::size_t>(a)][static_cast<std::size_t>(f)] = check;
  };
  const std::initializer_list<int> enemyFirsts = {1, 2, 3, 4, 5, 9, 10, 12, 14, 15, 16};
  set({1}, {1, 2}, MissCheck::CasterReach);
  set({4, 7, 8, 15, 16}, {6}, MissCheck::CasterReach);
  set({5}, enemyFirsts, MissCheck::TargetAreaOwnExempt);
  set({11}, {7, 8, 11, 13}, MissCheck::TargetAreaOwnExempt);
  set({17}, enemyFirsts, MissCheck::TargetArea);
  set({18}, enemyFirsts, MissCheck::AreaRadius);
  set({6, 14, 20, 21}, enemyFirsts, MissCheck::Rectangle);
}

// Picks which of the row's two distances limits a hit. A melee skill with first-target rule 1 uses
// UseAng if its id is, say, 3, but ARang if its id is 0.
double missReach(const BSkill& s) {
  const props::SkillDataRow& d = row(s);
  const bool useAng = (s.id() != 0 && d.ckFirstTargetType == 1) || d.ckFirstTargetType == 10 || s.ranged();
  return useAng ? d.UseAng : d.ARang;
}

// The counterpart of rectangle(): the height factors and the length must match those used to
// collect the units, or units would be collected and then judged as missed.
bool rectangleMiss(const BSkill& s, const BHero& unit) {
  const props::SkillDataRow& d = row(s);
  BPos start = s.heroStartPos;
  int dir = s.startDir;
  // A projectile's hit is judged from where and how it was launched.
  if (s.curFlyItem != 0)
    if (const BFlyItem* item = s.battle().scene.flyItems().get(s.curFlyItem)) {
      start = item->ctx.heroStartPos;
      dir = item->ctx.startDir;
    }
  const double k = d.ARangType == 6 ? 1.5 : d.ARangType == 20 ? 2 : d.ARangType == 21 ? 3 : 1;
  const double length = s.ranged() ? kFieldWidth : d.ARang;
  const BPos p = unit.getPos();
  // A unit exactly level with the start counts as ahead in both directions.
  if (!(dir == 1 ? p.x >= start.x : p.x <= start.x)) return true;
  // The far edges are outside. For a melee skill with start x 400, direction 1 and ARang 300, x
  // 699 can be hit and x 700 is a miss. Written as a negated "less than", a NaN coordinate is also
  // a miss.
  return !(std::fabs(p.x - start.x) < length) || !(std::fabs(p.y - start.y) < k * SceneGridHight);
}

// ---- Damage values -----------------------------------------------------------------------------

std::pair<double, double> hv1(BSkill& s, double, const BHero&, int) { return {s.values().V, 1}; }
// The pair is a flat value and a factor. Rules 2 and 4 differ from 1 and 3 in giving factor 0.
// Rule 3 puts the attack into the flat part: attack 200 and V2 50 give {250, 1}.
std::pair<double, double> hv2(BSkill& s, double, const BHero&, int) { return {s.values().V, 0}; }
std::pair<double, double> hv3(BSkill& s, double attack, const BHero&, int) { return {attack + s.values().V2, 1}; }
std::pair<double, double> hv4(BSkill& s, double, const BHero&, int) { return {s.values().V2, 0}; }
std::pair<double, double> hv5(BSkill& s, double attack, const BHero& unit, int targetIdx) {
  const SkillLevelValues& v = s.values();
  // Held until the function returns, so it covers the run of the formula below. The arguments that
  // follow are positional; reordering them would change what the formulas in the data receive.
  auto scope = s.battle().formulaRandomScope();
  const props::FormulaResult r = row(s).customSkillHurtValue.run(
      {attack, unit.attr().getCurHP(), unit.attr().getMaxHP(), static_cast<double>(targetIdx), v.V, v.V2, v.R, v.L, v.S,
       s.lvl()});
  const auto flat = r.number(0);
  if (!flat || !std::isfinite(*flat)) {
    // A hook that faults (or gives no flat value) deals nothing.
    if (s.battle().firstHookFault(&row(s)))
      logError("hero %d skill %d: customSkillHurtValue gives no damage value; its hits deal 0", s.hero().getHID(),
               s.id());
    return {0, 0};
  }
  // A missing or non-finite factor becomes 0 while the flat value is kept, so a result of 120 and
  // NaN gives {120, 0}.
  const auto k = r.number(1);
  return {*flat, k && std::isfinite(*k) ? *k : 0};
}

void initGetSkillHurt(Tables& t) { t.getSkillHurtValueType2Func = {nullptr, hv1, hv2, hv3, hv4, hv5}; }

// ---- Trigger conditions -------------------------------------------------------------------------

bool ev1(BSkill& s, const SkillEventParams&) {
  // This condition also acts: when it holds, the caster has changed its target. A forced target
  // skips the canChangeT test.
  BHero& h = s.hero();
  UnitHandle next = h.forceTarget();
  if (next == kNoUnit) {
    if (!h.buff().canChangeT()) return false;
    // The first change goes to the current target, or the nearest enemy without one. Once
    // haveDoChangeTarget is set, later changes go to the farthest enemy.
    if (!s.haveDoChangeTarget) {
      next = h.getTarget();
      if (next == kNoUnit && h.enemy()) next = h.enemy()->getMinDisHero(h.getPos());
    } else if (h.enemy()) {
      next = h.enemy()->getMaxDisHero(h.getPos());
    }
  }
  if (next == kNoUnit) return false;
  s.haveDoChangeTarget = true;
  h.changeTarget(next, true);
  return true;
}
bool ev2(BSkill& s, const SkillEventParams& p) {
  const BHero* a = unitOf(s, p.Attackor);
  // This comparison knows no unlimited reach: ARang 0 is distance 0.
  return a && !a->isDead() && getPointDis(a->getPos(), s.hero().getPos()) <= row(s).ARang;
}
// An event that carries no percentage does not trigger the skill. The limit is inclusive: with
// EventParam1 30, a Perc of 30 passes and 31 does not.
bool ev3(BSkill& s, const SkillEventParams& p) { return p.Perc && *p.Perc <= row(s).EventParam1; }
bool evAlways(BSkill&, const SkillEventParams&) { return true; }

void initCkEventCond(Tables& t) { t.ckEventType2Func = {nullptr, ev1, ev2, ev3, evAlways, evAlways}; }

// ---- Effect-phase rules -------------------------------------------------------------------------

bool charge(BSkill& s, double base) {
  BHero& h = s.hero();
  h.stopRun(false);
  const BHero* t = unitOf(s, s.target);
  if (!t) return false;
  // Raised before use, so each step is faster than the last: with base 1200 the first step uses
  // 1320 and the second 1440. onStartMidAttack sets it back to 0.
  s.mid.altSpeed += 0.1;
  const double speed = base * (1 + s.mid.altSpeed);
  const BPos to = t->getPos();
  BPos next = s.battle().pathFinder.getNextPosNoBar(h.getPos(), to, speed);
  std::optional<int> dir;
  // Equal positions mean this step would reach the target. With the target at x 600 and the caster
  // coming from 300, the step ends at 560, facing 1.
  if (next == to) {
    // Not onto the target: 40 short of it, on the side the caster came from.
    if (h.getPos().x < to.x) {
      next = BPos{to.x - kChargeShort, to.y};
      dir = 1;
    } else {
      next = BPos{to.x + kChargeShort, to.y};
      dir = -1;
    }
  }
  h.move(next, dir, 1);
  return true;
}
bool me1(BSkill& s) { return charge(s, 1200); }
bool me5(BSkill& s) { return charge(s, 800); }

bool volley(BSkill& s) {
  const double now = s.battle().clocks.time;
  const double elapsed = now - s.mid.eTime;
  // The first volley waits hitDelayTime from the start of the phase, later ones getMidECD from the
  // previous volley. Both are measured from eTime, which moves only when a volley is due, so early
  // calls do not push the next one back.
  const bool due = s.midENum == 0 ? elapsed >= s.mid.hitDelayTime : elapsed >= s.getMidECD();
  if (!due) return false;
  if (s.ranged()) {
    s.launch();
  } else {
    const Area area = getTarget(s);
    // The target index is the unit's place in the area plus one. Dead units are skipped but keep
    // their number: if the first of two is dead, the second is still hit as index 2.
    for (std::size_t i = 0; i < area.units.size(); ++i) {
      BHero* u = unitOf(s, area.units[i]);
      if (!u || u->isDead()) continue;
      // A unit takes the phase's effects with its first hit only.
      const bool first = !s.periodTargets().contains(area.units[i]);
      if (first) s.periodTargets().push(area.units[i]);
      const AppliedBuffs applied = s.aHitEffect(u, static_cast<int>(i) + 1, first);
      // Remembered so that onEndMidAttack can take these effects off again when the phase ends.
      for (std::size_t k = 0; k < applied.count; ++k) s.mid.periodBuffs.push(applied.list[k].bearer, applied.list[k].uid);
    }
  }
  s.mid.eTime = now;
  return true;
}
bool me2(BSkill& s) { return volley(s); }
// Depends on midENum leaving 0 after the first volley; from then on it returns false and does
// nothing.
bool me3(BSkill& s) { return s.midENum == 0 ? volley(s) : false; }
bool me4(BSkill&) { return true; }
// When the path is cut the caster stays where it is, but the step still returns true. Only a
// target without a unit returns false.
bool me6(BSkill& s) {
  BHero& h = s.hero();
  const BHero* t = unitOf(s, s.target);
  if (!t) return false;
  const auto [next, cut] = s.battle().pathFinder.getNextPosByBar(h.getPos(), t->getPos(), h.attr().getAttr(Attr_MvSpeed));
  if (!cut) h.move(next, std::nullopt, 1);
  return true;
}
bool me7(BSkill& s) {
  BHero& h = s.hero();
  h.stopRun(false);
  // The reach along x is 2.5 times the way covered in one logic frame at dash speed.
  const double reachX = kDashSpeed * BattleLogicFrameInteval * 2.5;
  if (BPlayer* enemies = foes(s)) {
    const BPos at = h.getPos();
    for (UnitHandle e : enemies->getAliveHero()) {
      // Each enemy is hit once per dash. The list is emptied in onStartMidAttack, and a unit is
      // entered before its hit is carried out.
      if (s.dashHits().contains(e)) continue;
      BHero* u = unitOf(s, e);
      const BPos p = u->getPos();
      // Only units past the dash's starting x, in its direction, can be hit, so enemies standing
      // behind the caster at the start are left alone.
      const bool beyond = s.startDir == 1 ? p.x > s.heroStartPos.x : p.x < s.heroStartPos.x;
      if (!beyond || !(std::fabs(p.x - at.x) < reachX) || !(std::fabs(p.y - at.y) < SceneGridHight)) continue;
      s.dashHits().push(e);
      s.aHitEffect(u, 0);
    }
  }
  // The move comes last: the hits above are judged from where the caster stood before this step.
  h.move(s.battle().pathFinder.getNextPosNoBar(h.getPos(), s.mid.endPos, kDashSpeed), s.startDir, 1);
  return true;
}

void initMidAttackEffect(Tables& t) { t.midAttackEffect2Func = {nullptr, me1, me2, me3, me4, me5, me6, me7}; }

// ---- End rules -----------------------------------------------------------------------------------

bool en1(BSkill& s) { return s.midENum >= row(s).midENum; }
bool en2(BSkill& s) { return s.battle().clocks.time - s.statusTime >= row(s).midEKeepTime; }
// The time limit still applies, but the death of the target ends the phase earlier.
bool en3(BSkill& s) { return en2(s) || !alive(s, s.target); }
bool closeTo(BSkill& s, double reach) {
  // When the target dies during the chase, the farthest enemy takes its place on the skill, and
  // the effect rules then move towards that unit. If there is none, the test below ends the phase.
  if (!alive(s, s.target)) s.target = foes(s) ? foes(s)->getMaxDisHero(s.hero().getPos()) : kNoUnit;
  const BHero* t = unitOf(s, s.target);
  if (!t) return true;
  return getPointDis(s.hero().getPos(), t->getPos()) <= reach;
}
bool en4(BSkill& s) { return closeTo(s, row(s).ARang); }
bool en5(BSkill& s) { return closeTo(s, kChaseStop); }
// Compares with the end point fixed in onStartMidAttack, so it does not follow a target that
// moves.
bool en6(BSkill& s) { return getPointDis(s.hero().getPos(), s.mid.endPos) <= kDashEnd; }

void initEndMidAttack(Tables& t) { t.endMidAttackType2Func = {nullptr, en1, en2, en3, en4, en5, en6}; }

// Gives the faulty columns as one text, such as "ARangType 31, Event 9", and an empty one for a
// sound row.
std::string ruleFaults(const props::SkillDataRow& r) {
  std::string out;
  auto add = [&out](const char* column, int n) {
    out += (out.empty() ? "" : ", ") + std::string(column) + " " + std::to_string(n);
  };
  if (!hasFirstTargetRule(r.ckFirstTargetType)) add("ckFirstTargetType", r.ckFirstTargetType);
  if (!hasAreaRule(r.ARangType)) add("ARangType", r.ARangType);
  if (!hasHurtValueRule(r.getSkillHurtValueType)) add("getSkillHurtValueType", r.getSkillHurtValueType);
  // A column counts only if the row makes use of it: Event 0 stands for no event, the two
  // middle-phase rules matter only with MidTime above 1, and the launcher only with a FlyType
  // other than 0.
  if (r.Event != 0 && !hasEventRule(r.Event)) add("Event", r.Event);
  if (r.MidTime > 1 && !hasMidEffectRule(r.midAttackEffectType)) add("midAttackEffectType", r.midAttackEffectType);
  if (r.MidTime > 1 && !hasEndMidRule(r.endMidAttackType)) add("endMidAttackType", r.endMidAttackType);
  if (r.FlyType != 0 && !hasLauncher(r.FlyHurtType)) add("FlyHurtType", r.FlyHurtType);
  return out;
}

}  // namespace

// Repeated calls return at once, so the lookups below can each call it first and need no set-up
// order.
void init() {
  Tables& t = tables();
  if (t.built) return;
  initCkFirstTarget(t);
  initGetTarget(t);
  initCkAttackMiss(t);
  initGetSkillHurt(t);
  initCkEventCond(t);
  // The parameter codes of status-effect records come with the status effects.
  initMidAttackEffect(t);
  initEndMidAttack(t);
  // The must-have-target areas, the dodge points and the kill effects come
  // with the rules of energy, dodging and kills.
  t.built = true;
}

bool hasFirstTargetRule(int n) { return n >= 1 && n <= kFirstTargetRules; }
bool hasAreaRule(int n) { return n >= 1 && n <= kAreaRules; }
bool hasHurtValueRule(int n) { return n >= 1 && n <= kHurtValueRules; }
bool hasEventRule(int n) { return n >= 1 && n <= kEventRules; }
bool hasMidEffectRule(int n) { return n >= 1 && n <= kMidEffectRules; }
bool hasEndMidRule(int n) { return n >= 1 && n <= kEndMidRules; }
// Relies on the FlyHurt values from EachTarget to Sweep being contiguous; a new kind outside that
// span would be reported as having no launcher.
bool hasLauncher(int n) { return n >= FlyHurt_EachTarget && n <= FlyHurt_Sweep; }

// Only logs; the rows stay in use and take the fallbacks when they are looked up.
void auditRows(const props::SkillDataProp& table, const std::string& source) {
  for (const props::SkillDataRow& r : table.rows()) {
    const std::string faults = ruleFaults(r);
    if (!faults.empty())
      logError("%s: hero %d skill %d names numbers without a rule (%s): they fall back", source.c_str(), r.HeroID,
               r.SkillIdx, faults.c_str());
  }
}

// Reports a triggered passive that has no event and a Rate of 100 or more. Rows without a matching
// text row are passed over.
void auditRatePassives(const props::SkillProp& text, const props::SkillDataProp& data) {
  for (const props::SkillDataRow& r : data.rows()) {
    const props::SkillRow* t = text.getProp(r.HeroID, r.SkillIdx);
    if (t && t->IsPassive == SkillKind_TriggeredPassive && r.Event == 0 && r.Rate >= 100)
      logInfo("!!! hero %d skill %d IsPassive and Event Rate not match !!!", r.HeroID, r.SkillIdx);
  }
}

bool ckFirstTarget(BSkill& skill) {
  init();
  // Cleared first, so a rule number without a function leaves no target from an earlier cast. The
  // result says only that a handle was found; some rules can return a dead unit.
  skill.target = kNoUnit;
  if (FirstTargetFn fn = ruleOf(tables().firstTargetType2Func, row(skill).ckFirstTargetType)) skill.target = fn(skill);
  return skill.target != kNoUnit;
}

Area getTarget(BSkill& skill) {
  init();
  // Direction 0 means not set yet. It has to be filled in before the rule runs, because the
  // rectangle rules read it, and it is then kept for the rest of the cast.
  if (skill.startDir == 0) skill.startDir = skill.hero().getTargetDir();
  Area a;
  if (AreaFn fn = ruleOf(tables().gaRangType2Func, row(skill).ARangType)) fn(skill, a);
  else targetAlone(skill, a, true);
  skill.singleTargetFlag = a.singleTarget;
  return a;
}

bool ckAttackMiss(BSkill& skill, const BHero& unit) {
  init();
  const props::SkillDataRow& d = row(skill);
  const bool ownSide = &unit.player() == &skill.player();
  // Comes before the chain and bounce test, so an invincible enemy is missed by those too. Own
  // units are not tested for it.
  if (!ownSide && unit.buff().invincible()) return true;
  if (d.FlyHurtType == FlyHurt_Chain || d.FlyHurtType == FlyHurt_Bounce) return false;
  if (d.ARangType < 0 || d.ARangType > kAreaRules || d.ckFirstTargetType < 0 || d.ckFirstTargetType > kFirstTargetRules)
    return false;
  const MissCheck check = tables().ckMissARangType2FirstTargetTypeFunc[static_cast<std::size_t>(d.ARangType)]
                                                                     [static_cast<std::size_t>(d.ckFirstTargetType)];
  // A barrier stands at its cell facing the caster.
  const BPos p = unit.getPos(skill.hero().getPos());
  switch (check) {
    case MissCheck::None: return false;
    case MissCheck::CasterReach: return !ckUseAng(getPointDis(skill.hero().getPos(), p), missReach(skill));
    case MissCheck::TargetAreaOwnExempt:
      return !ownSide && !ckUseAng(getPointDis(skill.targetStartPos, p), missReach(skill));
    case MissCheck::TargetArea: return !ckUseAng(getPointDis(skill.targetStartPos, p), missReach(skill));
    case MissCheck::AreaRadius: return !ckUseAng(getPointDis(skill.targetStartPos, p), d.ARang);
    case MissCheck::Rectangle: return rectangleMiss(skill, unit);
  }
  return false;
}

// Without a rule the result equals that of rule 1: the value V with factor 1.
std::pair<double, double> getSkillHurtValue(BSkill& skill, double attack, const BHero& unit, int targetIdx) {
  init();
  if (HurtValueFn fn = ruleOf(tables().getSkillHurtValueType2Func, row(skill).getSkillHurtValueType))
    return fn(skill, attack, unit, targetIdx);
  return {skill.values().V, 1};
}

// Returns false whichever action ran; the action's effect is the drain or the jump itself.
bool customEffect(BSkill& skill, BHero& unit, int) {
  const props::CustomEffectAction& a = row(skill).customEffect;
  BHero& h = skill.hero();
  switch (a.kind) {
    case props::CustomEffectAction::Kind::None: return false;
    case props::CustomEffectAction::Kind::DrainEnergy:
      unit.attr().decMP(a.amountIsV2 ? skill.values().V2 : a.amount, MP_CType_BeSuck);
      return false;
    case props::CustomEffectAction::Kind::JumpBeside: {
      const BPos t = unit.getPos();
      // The caster lands on the side it came from: from x 300 to a target at 600 with distance 80
      // it stands at 520, facing 1. With equal x it counts as coming from the right.
      const bool fromLeft = h.getPos().x < t.x;
      h.move(BPos{fromLeft ? t.x - a.distance : t.x + a.distance, t.y}, fromLeft ? 1 : -1, 2);
      return false;
    }
  }
  return false;
}

bool ckEventCond(BSkill& skill, const SkillEventParams& params) {
  init();
  if (EventFn fn = ruleOf(tables().ckEventType2Func, row(skill).Event)) return fn(skill, params);
  return false;
}

// The lists are emptied before addMyBuff, because the caster's own effects are entered in
// periodBuffs and last only as long as the phase.
void onStartMidAttack(BSkill& skill) {
  BSkill::MidPhase& m = skill.mid;
  skill.clearPeriodTargets();
  m.periodBuffs.count = 0;
  // With an effect time of 2, the first volley comes 0.6 after the start.
  m.hitDelayTime = 0.3 * skill.getExtEffectTime();
  m.eTime = skill.battle().clocks.time;
  m.nodelayEndMid = false;
  m.mDelayTime = skill.getMDelayTime();
  m.altSpeed = 0;
  const AppliedBuffs mine = addMyBuff(skill);
  for (std::size_t k = 0; k < mine.count; ++k) m.periodBuffs.push(mine.list[k].bearer, mine.list[k].uid);
  const BHero* t = unitOf(skill, skill.target);
  m.endPos = t ? t->getPos() : BPos{};
  // A dash ends at a fixed distance, not at the target: from x 500 with direction -1 and ARang 300
  // the point is x 200, before getValidMovePos1140 adjusts it.
  if (row(skill).midAttackEffectType == 7) {
    const BPos at = skill.hero().getPos();
    m.endPos = BFmtCfg::getValidMovePos1140(BPos{at.x + skill.startDir * row(skill).ARang, at.y});
    skill.clearDashHits();
  }
}

bool midAttackEffect(BSkill& skill) {
  init();
  // Without a rule the step counts, although nothing is done.
  bool counted = true;
  if (MidEffectFn fn = ruleOf(tables().midAttackEffect2Func, row(skill).midAttackEffectType)) counted = fn(skill);
  BHero& h = skill.hero();
  if (h.isMidACanMove() && h.inState(HeroState::Attack)) h.followTarget();
  return counted;
}

bool isEndMidAttack(BSkill& skill) {
  init();
  BSkill::MidPhase& m = skill.mid;
  const double now = skill.battle().clocks.time;
  // Once the end rule has held, it is not asked again, even if it would no longer hold; only the
  // delay still runs. If it holds at time 12 with a delay of 0.5, the phase ends from 12.5 on;
  // with delay 0 it ends in the same call. Without a rule it holds at once.
  if (!m.nodelayEndMid) {
    bool holds = true;
    if (EndMidFn fn = ruleOf(tables().endMidAttackType2Func, row(skill).endMidAttackType)) holds = fn(skill);
    if (holds) {
      m.nodelayEndMid = true;
      m.delayStartTime = now;
      if (m.mDelayTime > 0) {
        const BHero& h = skill.hero();
        skill.battle().notifier.midAttackDelay(h.getPID(), h.getFIdx(), skill.id(), skill.startDir, getMidExtEPos(skill));
      }
    }
  }
  return m.nodelayEndMid && now - m.delayStartTime >= m.mDelayTime;
}

bool onEndMidAttack(BSkill& skill, std::optional<int> interruptType) {
  BSkill::MidPhase& m = skill.mid;
  skill.clearPeriodTargets();
  // Removal goes by uid, so other effects on the same unit stay. Bearers that no longer resolve to
  // a unit are skipped.
  for (std::size_t k = 0; k < m.periodBuffs.count; ++k)
    if (BHero* bearer = unitOf(skill, m.periodBuffs.list[k].bearer)) bearer->buff().removeByUid(m.periodBuffs.list[k].uid);
  m.periodBuffs.count = 0;
  // An interrupted phase still loses its effects above but deals no closing hit.
  if (interruptType) return true;
  // midEndMyBuff: the records have no fields yet, so it applies nothing.
  if (row(skill).midEndHurt == 1) {
    const Area area = getTarget(skill);
    for (std::size_t i = 0; i < area.units.size(); ++i) {
      BHero* u = unitOf(skill, area.units[i]);
      if (u && !u->isDead()) skill.aHitEffect(u, static_cast<int>(i) + 1);
    }
  }
  return true;
}

BPos getPreExtEPos(BSkill& skill, bool& points) {
  points = false;
  const props::SkillDataRow& d = row(skill);
  // For an area of points this draws a fresh set, and the first entry, the target's start
  // position, is the one shown.
  if (d.ARangType == 24) {
    points = true;
    const PosList& list = getRandomRang(skill);
    return list.empty() ? BPos{} : list[0];
  }
  const BHero* t = unitOf(skill, skill.target);
  const BPos targetPos = t ? t->getPos() : BPos{};
  // A constant entry stands for the plain target position, so no formula is run.
  if (d.getPreExtEPos.isConstant()) return targetPos;
  const BHero* ct = unitOf(skill, skill.hero().getTarget());
  const BPos casterTargetPos = ct ? ct->getPos() : BPos{};
  auto scope = skill.battle().formulaRandomScope();
  const props::FormulaResult r = d.getPreExtEPos.run({targetPos.x, targetPos.y, casterTargetPos.x, casterTargetPos.y});
  const auto x = r.number(0), y = r.number(1);
  if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) {
    if (skill.battle().firstHookFault(&d))
      logError("hero %d skill %d: getPreExtEPos gives no point; the skill's target is shown", skill.hero().getHID(),
               skill.id());
    return targetPos;
  }
  return BPos{*x, *y};
}

BPos getMidExtEPos(const BSkill& skill) { return skill.targetStartPos; }
BPos getLastExtEPos(const BSkill& skill) { return skill.targetStartPos; }

const PosList& getRandomRang(BSkill& skill) {
  PosList& list = skill.posLst();
  // The list belongs to the skill, so the next call overwrites what an earlier returned reference
  // shows.
  list.clear();
  list.push(skill.targetStartPos);
  BPlayer* enemies = foes(skill);
  if (!enemies) return list;
  Random& g = skill.battle().general;
  const int n = std::clamp(row(skill).ANum, 0, props::SkillDataProp::kMaxANum);
  const int living = enemies->getAliveNum();
  UnitList candidates = enemies->getAliveHero();
  // Shifts a point by 0 to 100 in x and 0 to 60 in y before getValidPos adjusts it. The four draws
  // are separate statements to fix their order; swapping them would give other points from the
  // same random sequence.
  auto near = [&g](const BPos& at) {
    const double s = static_cast<double>(g.below(3)) - 1;
    const double r = 1 + static_cast<double>(g.below(50));
    const double t = static_cast<double>(g.below(3)) - 1;
    const double q = 1 + static_cast<double>(g.below(30));
    return BFmtCfg::getValidPos(BPos{at.x + 50 + s * r, at.y + 30 + t * q});
  };
  // With ANum 5 and three living enemies, the target among them, the list gets the target's start,
  // two points near the others and two anywhere on the field: five in all.
  if (living <= n) {
    for (UnitHandle c : candidates)
      if (c != skill.target) list.push(near(unitOf(skill, c)->getPos()));
    for (int i = 0; i < n - living; ++i) {
      const double x = 1 + static_cast<double>(g.below(static_cast<int64_t>(kFieldWidth)));
      list.push(BPos{x, 1 + static_cast<double>(g.below(static_cast<int64_t>(kFieldHeight)))});
    }
    return list;
  }
  // Draws without repeats. The target uses up a draw but adds no point, as its start position is
  // already listed: ANum 3 gives three points if it is drawn and four if not.
  for (int i = 0; i < n && !candidates.empty(); ++i) {
    const std::size_t pick = static_cast<std::size_t>(g.below(static_cast<int64_t>(candidates.size())));
    const UnitHandle c = candidates[pick];
    if (c != skill.target) list.push(near(unitOf(skill, c)->getPos()));
    candidates.eraseAt(pick);
  }
  return list;
}

}  // namespace orv::app::battle::BSkillFuncM
