/*
 * Turns the fields of a parameter record into plain numbers, in two layers. resolveParam()
 * evaluates one field; resolveInto() runs it over p1 to p3, plus keepTime for a status, and fills
 * the block handed to the effect. The two public functions at the end choose the options and
 * return nothing when a field fails, so a record resolves whole or not at all.
 */
#include "app/battle/skill/BSkillParams.h"

#include <cmath>

#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/skill/BSkill.h"
#include "app/props/core/BuffParamRecord.h"
#include "base/Log.h"

namespace orv::app::battle::BSkillFuncM {
namespace {

using props::ValueCode;

ResolvedParam byCode(const BSkill& skill, ValueCode code) {
  const SkillLevelValues& v = skill.values();
  switch (code) {
    case ValueCode::V: return {v.V, 0.0};
    case ValueCode::V2: return {v.V2, 0.0};
    case ValueCode::R: return {v.R, 0.0};
    case ValueCode::S: return {v.S, 0.0};
    case ValueCode::L: return {v.L, 0.0};
    // The attack is not added here: with V = 30 this gives {30, 1}, and the 1 travels on as the
    // attack multiplier.
    case ValueCode::AttackPlusV: return {v.V, 1.0};
    case ValueCode::AttackPlusV2: return {v.V2, 1.0};
    // resolveParam() handles this code itself and never passes it in.
    case ValueCode::Custom: break;
  }
  return {};
}

}  // namespace

std::optional<ResolvedParam> resolveParam(const BSkill& skill, const std::optional<props::ParamValue>& field,
                                          const std::optional<props::ArgsFormula>& hook) {
  // Absence is a valid 0; the empty optional is kept for a field that fails, which makes
  // resolveInto() reject the record.
  if (!field) return ResolvedParam{};
  if (const double* number = std::get_if<double>(&*field)) return ResolvedParam{*number, std::nullopt};
  const ValueCode code = std::get<ValueCode>(*field);
  if (code != ValueCode::Custom) return byCode(skill, code);
  if (!hook) return std::nullopt;
  const SkillLevelValues& v = skill.values();
  auto scope = skill.battle().formulaRandomScope();
  const props::FormulaResult r =
      hook->run({skill.getAttackValue(), v.V, v.V2, v.R, v.S, v.L, static_cast<double>(skill.lvl())});
  const auto value = r.number(0);
  // Only the first result can fail the field. A missing or non-finite second one becomes 0, so
  // (50, NaN) gives value 50 with multiplier 0.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  const auto k = r.number(1);
  return ResolvedParam{*value, k && std::isfinite(*k) ? k : std::optional<double>(0.0)};
}

namespace {

// p1 to p3 (and keepTime for a status) into `out`; false when one gives no
// value, logged once per record.
bool resolveInto(const BSkill& skill, const props::BuffParamRecord& record, bool withKeepTime, const char* what,
                 EffectParams& out) {
  const auto p1 = resolveParam(skill, record.p1, record.p1p);
  const auto p2 = resolveParam(skill, record.p2, record.p2p);
  const auto p3 = resolveParam(skill, record.p3, record.p3p);
  // A one-shot gets a present 0 here, so the check below cannot fail on its duration.
  const auto keep = withKeepTime ? resolveParam(skill, record.keepTime, record.keepTimep) : ResolvedParam{};
  if (!p1 || !p2 || !p3 || !keep) {
    if (skill.battle().firstHookFault(&record))
      logError("hero %d skill %d: %s %d has a \"ZDY\" that gives no value; the record applies nothing",
               skill.hero().getHID(), skill.id(), what, record.buffID.value_or(0));
    return false;
  }
  out.p1 = p1->value;
  out.p2 = p2->value;
  out.p3 = p3->value;
  // An absent multiplier counts as 0.
  out.p1k = p1->k.value_or(0);
  out.p2k = p2->k.value_or(0);
  out.p3k = p3->k.value_or(0);
  // Read from the record, because an absent field and a written 0 both resolve to 0.
  out.p1Given = record.p1.has_value();
  out.p2Given = record.p2.has_value();
  out.p3Given = record.p3.has_value();
  // A duration takes the value alone.
  out.keepTime = keep->value;
  return true;
}

}  // namespace

std::optional<OnceEffectParams> resolveOnceParams(const BSkill& skill, const props::BuffParamRecord& record,
                                                  double hurtValue) {
  OnceEffectParams p;
  if (!resolveInto(skill, record, false, "one-shot", p)) return std::nullopt;
  p.hurtvalue = hurtValue;
  return p;
}

std::optional<EffectParams> resolveBuffParams(const BSkill& skill, const props::BuffParamRecord& record) {
  EffectParams p;
  if (!resolveInto(skill, record, true, "status", p)) return std::nullopt;
  return p;
}

}  // namespace orv::app::battle::BSkillFuncM
