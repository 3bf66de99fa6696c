#pragma once
// Resolves a skill's parameter records at the moment they are applied: a
// number gives itself and no multiplier; a value code gives one of the
// skill's level values with the multiplier 0 ("V", "V2", "R", "S", "L") or 1
// ("A+V", "A+V2"); "ZDY" gives the two results of the record's own function
// of (attack value, V, V2, R, S, L, level). Nothing is cached: every
// application reads the skill's values and the caster's attack afresh.
#include <optional>

#include "app/battle/BSOnceEffect.h"
#include "app/props/core/BuffParamRecord.h"

namespace orv::app::battle {

class BHero;
class BSkill;

struct ResolvedParam {
  double value = 0;
  std::optional<double> k;  // none for a plain number
};

namespace BSkillFuncM {

// One field. An absent field gives 0 with no multiplier; "ZDY" without its
// function, or a function that gives no number, gives nothing.
std::optional<ResolvedParam> resolveParam(const BSkill& skill, const std::optional<props::ParamValue>& field,
                                          const std::optional<props::ArgsFormula>& hook);

// p1 to p3 of a one-shot record with the triggering damage; nothing (logged
// once per record) when a field gives no value: the record then applies
// nothing.
std::optional<OnceEffectParams> resolveOnceParams(const BSkill& skill, const props::BuffParamRecord& record,
                                                  double hurtValue);

// The evaluated parameters of a status record (keepTime its value alone);
// nothing (logged once per record) when a field gives no value.
std::optional<EffectParams> resolveBuffParams(const BSkill& skill, const props::BuffParamRecord& record);

// What applying one status record made: the effect, or (for a halo of the
// enemy side) only the side's halo.
struct BuffApplied {
  BBuff* made = nullptr;
  bool enemyHalo = false;
};
// Applies one status record to `unit` (none: a ground effect only) at hit
// index `targetIdx`; `haloKind` 2 to 4 when a halo skill sets itself up.
BuffApplied addBuffByParam(BSkill& skill, const props::BuffParamRecord& record, BHero* unit, int targetIdx,
                           std::optional<int> haloKind = std::nullopt);

// Applies one one-shot record to `unit` (hit index `targetIdx`, 0 for the
// caster), with the damage of the triggering hit; true when it acted and its
// cd is 1.
bool addOEByParam(BSkill& skill, const props::BuffParamRecord& record, BHero& unit, int targetIdx, double hurtValue);

}  // namespace BSkillFuncM
}  // namespace orv::app::battle
