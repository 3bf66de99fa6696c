#pragma once
// The skill rule tables, keyed by the numbers of a skill's mechanics row:
// first target (ckFirstTargetType), area (ARangType), miss checks (area and
// first target), damage values (getSkillHurtValueType), trigger conditions
// (Event), the effect-phase rules (midAttackEffectType) and their end rules
// (endMidAttackType); the effect positions and the strike points of area
// rule 24. init() builds the tables once. A number without a rule falls back:
// no target, the skill's target alone, no miss, damage (V, 1), no trigger,
// an effect that counts, an end at once.
//
// The status-effect records and halos, the one-shot records, the kill
// effects, dodging and the close-in of area skills have files of their own
// (BSkillBuffRecords.cpp, BSkillOnceEffects.cpp, BSkillKillEffects.cpp,
// BSkillDodge.cpp, BSkillCloseIn.cpp). A status record that names a ground
// effect places it on the battlefield at the cast's hit point instead of on
// a unit.
#include <optional>
#include <string>
#include <utility>

#include "app/battle/BPos.h"
#include "app/battle/BSceneUnit.h"
#include "app/battle/skill/BSkill.h"

namespace orv::app::props {
class SkillDataProp;
class SkillProp;
}

namespace orv::app::battle {

class BHero;
struct SkillEventParams;

namespace BSkillFuncM {

// Builds every rule table, in order; later calls do nothing.
void init();

// Whether a number has a rule, and a log line per row naming the numbers it
// gives that have none (read at load, so that a row's faults are told once).
bool hasFirstTargetRule(int n);
bool hasAreaRule(int n);
bool hasHurtValueRule(int n);
bool hasEventRule(int n);
bool hasMidEffectRule(int n);
bool hasEndMidRule(int n);
bool hasLauncher(int flyHurtType);
void auditRows(const props::SkillDataProp& table, const std::string& source);
// Tells each rate passive that would always fire (kind 1, no event, Rate 100
// or more) once, as its tables are read: it still acts, as a rate passive.
// Told at the read rather than at each unit made of it, so that a battle's
// births (a summon, a wave) log nothing.
void auditRatePassives(const props::SkillProp& text, const props::SkillDataProp& data);

// ---- Targets and areas ----
// Clears the skill's target and runs the first-target rule; whether a
// target was found.
bool ckFirstTarget(BSkill& skill);
struct Area {
  UnitList units;             // in order: a unit's place (from 1) is its target index
  bool singleTarget = false;  // the caster may turn onto the skill's target
  bool points = false;        // area rule 24: the skill's strike points count
};
Area getTarget(BSkill& skill);

// ---- Hits ----
bool ckAttackMiss(BSkill& skill, const BHero& unit);
// (flat value, attack multiplier) of a hit.
std::pair<double, double> getSkillHurtValue(BSkill& skill, double attack, const BHero& unit, int targetIdx);
// True when the row's custom effect replaces the hit's damage.
bool customEffect(BSkill& skill, BHero& unit, int targetIdx);
bool ckEventCond(BSkill& skill, const SkillEventParams& params);

// ---- The effect phase ----
void onStartMidAttack(BSkill& skill);
bool midAttackEffect(BSkill& skill);
bool isEndMidAttack(BSkill& skill);
bool onEndMidAttack(BSkill& skill, std::optional<int> interruptType);
// The point of the wind-up notification; for area rule 24 the skill's
// strike points are drawn instead and `points` is set.
BPos getPreExtEPos(BSkill& skill, bool& points);
BPos getMidExtEPos(const BSkill& skill);
BPos getLastExtEPos(const BSkill& skill);
// Draws the strike points of area rule 24 into the skill's posLst.
const PosList& getRandomRang(BSkill& skill);

// ---- Slots of the status-effect, one-shot, dodge and kill rules ----
// BuffParam1 to BuffParam3, then the records status effects lent the skill,
// on a hit target; the effects made, each once. A ground record goes to the
// battlefield at the skill's hit point: one ground effect per attack, or one
// per strike point of area rule 24. Without a unit (a landing, a strike
// point) only ground records act.
AppliedBuffs addBuff(BSkill& skill, BHero* unit, int targetIdx);
// MyBuffParam1 and MyBuffParam2 on the caster.
AppliedBuffs addMyBuff(BSkill& skill);
// The one-shot records OEParam1 to OEParam3 on a hit target: true when one
// with cd 1 acted, which takes the place of the hit's damage.
bool addOE(BSkill& skill, BHero& unit, int targetIdx);
// MyOEParam on the caster (records that single out a target never apply).
void addMyOE(BSkill& skill);
// The remembered life-steal record on the caster, after a hit of `damage`.
void addVampireOE(BSkill& skill, BHero& unit, double damage);
// A halo skill's records (its SkillKind: on itself, its own side or the
// enemy side), once at set-up; an active skill's AppearBuffParam on the
// caster at every set-up.
void initHolaBuff(BSkill& skill, int kind);
void initAppearBuff(BSkill& skill);
// Whether the skill's area rule needs a target and its area holds none; the
// caster's close-in mode for that rule.
bool mustHaveTargetButNo(BSkill& skill);
void autoClose2Target(BSkill& skill);
// At a wind-up: the ranged units in the skill's area step out of it, where
// the kind of battle lets the caster's side make them.
void doDodgeBehavior(BSkill& skill);
// A hit of the skill killed `unit`: its KillTargetE acts 0.1 s of battle time
// later, unless the caster has died by then.
void killTargetE(BSkill& skill, BHero& unit);

}  // namespace BSkillFuncM
}  // namespace orv::app::battle
