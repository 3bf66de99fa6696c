#pragma once
// The one-shot effects: each acts once, at once, from a doer (or none) on a
// target: a cure, a damage, a share of the HP limit, an energy drain or
// gift, a revive, a life steal, a position swap, or a burst of damage or
// healing around the doer; and tells the battle screen what it did with
// MSGID_skill_once_effect_NTF, unless the effect keeps quiet. Skills apply
// them through their one-shot records; status and ground effects apply the
// damage effects 4 and 7.
#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

class BHero;

// The parameters an effect reads: the resolved record, and for the life
// steal the damage of the hit that triggered it (0 when none).
struct OnceEffectParams : EffectParams {
  double hurtvalue = 0;
};

namespace BSOnceEffect {

// Builds the table of effects by id; later calls do nothing.
void init();
// Whether the id names an effect (HOE_oncee_1 to HOE_oncee_18).
bool has(int effectId);
// Applies the effect `effectId` from `doer` to `target`. `buffId` is the
// status or ground effect that caused it (0 for skills); `damageType` the
// damage type of the cure and damage formulas. An id without an effect does
// nothing.
void effect(BHero& target, BHero* doer, int effectId, const OnceEffectParams& params, int buffId, int damageType);

}  // namespace BSOnceEffect
}  // namespace orv::app::battle
