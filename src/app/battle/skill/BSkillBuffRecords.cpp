// A skill's status-effect records: BuffParam1 to BuffParam3 and the lent
// records on each hit target, MyBuffParam1 and MyBuffParam2 on the caster,
// the halos a halo skill spreads once at set-up (on itself, its side or the
// enemy side) and an active skill's appear record.
#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/skill/BSkillFuncM.h"
#include "app/battle/skill/BSkillParams.h"
#include "app/battle/skill/SkillKinds.h"
#include "app/props/skilldataprop.h"

namespace orv::app::battle::BSkillFuncM {
namespace {

constexpr int kPointsArea = 24;

BuffSkill cause(const BSkill& skill) {
  return BuffSkill{skill.hero().handle(), skill.id(), skill.skillD().IntType, skill.getPMType(), skill.handle()};
}

void collect(AppliedBuffs& out, const BHero& bearer, const BBuff* made) {
  if (!made) return;
  for (std::size_t i = 0; i < out.count; ++i)
    if (out.list[i].uid == made->uid()) return;
  out.push(bearer.handle(), made->uid());
}

// A ground record goes to the battlefield at the cast's hit point: one per
// attack, or one per point of an area of random points (type 24); none while
// a melee skill of points resolves its unit targets.
void placeGroundEffect(BSkill& skill, const props::BuffParamRecord& record) {
  if (skill.notSceneBuff) return;
  if (skill.curAtkSceneBuffNum > 0 && skill.skillD().ARangType != kPointsArea) return;
  const std::optional<EffectParams> params = resolveBuffParams(skill, record);
  if (!params) return;
  BattleContext& battle = skill.battle();
  const std::optional<double> keep = record.keepTime ? std::optional<double>(params->keepTime) : std::nullopt;
  if (battle.scene.buff().addStatus(battle, *record.buffID, keep, record.cd, skill.flyHitPos, skill.hero().handle(),
                                    *params))
    ++skill.curAtkSceneBuffNum;
}

}  // namespace

BuffApplied addBuffByParam(BSkill& skill, const props::BuffParamRecord& record, BHero* unit, int targetIdx,
                           std::optional<int> haloKind) {
  if (!record.names() || !record.admits(targetIdx)) return {};
  const int id = *record.buffID;
  if (isInSceneBuffLst(id)) {
    placeGroundEffect(skill, record);
    return {};
  }
  if (!unit) return {};
  const std::optional<EffectParams> params = resolveBuffParams(skill, record);
  if (!params) return {};
  if (haloKind == SkillKind_AllyHalo || haloKind == SkillKind_EnemyHalo) {
    BPlayer* side = haloKind == SkillKind_AllyHalo ? &skill.hero().player() : skill.hero().enemy();
    if (side) side->addHeroHola(skill.hero().handle(), cause(skill), id, record.cd.value_or(MaxCD), *params);
    if (haloKind == SkillKind_EnemyHalo) return BuffApplied{nullptr, true};
  }
  BBuff* made = unit->buff().addStatus(cause(skill), id, params->keepTime, record.cd,
                                       haloKind ? std::optional<HaloMark>(HaloMark::Self) : std::nullopt, *params,
                                       record.breakVoidCtl.value_or(0));
  return BuffApplied{made, false};
}

AppliedBuffs addBuff(BSkill& skill, BHero* unit, int targetIdx) {
  AppliedBuffs out;
  // Without a unit only ground records act.
  for (const props::BuffParamRecord* r : skill.hitBuffRecords()) {
    BBuff* made = addBuffByParam(skill, *r, unit, targetIdx).made;
    if (unit) collect(out, *unit, made);
  }
  if (!unit) return out;
  // Records lent by status effects hold plain numbers.
  for (const TmpBuffRecord& t : skill.tmpBuffLst()) {
    if (t.buffID == 0 || (t.targetIdx != 0 && t.targetIdx != targetIdx) || isInSceneBuffLst(t.buffID)) continue;
    EffectParams p;
    p.p1 = t.p1;
    p.p2 = t.p2;
    p.p3 = t.p3;
    p.keepTime = t.keepTime;
    collect(out, *unit, unit->buff().addStatus(cause(skill), t.buffID, t.keepTime, t.cd, std::nullopt, p));
  }
  return out;
}

AppliedBuffs addMyBuff(BSkill& skill) {
  AppliedBuffs out;
  BHero& caster = skill.hero();
  for (const props::BuffParamRecord* r : skill.myBuffRecords())
    collect(out, caster, addBuffByParam(skill, *r, &caster, 0).made);
  return out;
}

void initHolaBuff(BSkill& skill, int kind) {
  if (!isHaloKind(kind)) return;
  const props::SkillDataRow& d = skill.skillD();
  BHero& caster = skill.hero();
  for (const props::BuffParamRecord* r : {&d.BuffParam1, &d.BuffParam2, &d.BuffParam3})
    addBuffByParam(skill, *r, &caster, 0, kind);
  for (const props::BuffParamRecord* r : {&d.MyBuffParam1, &d.MyBuffParam2})
    addBuffByParam(skill, *r, &caster, 0, SkillKind_SelfHalo);
}

void initAppearBuff(BSkill& skill) {
  if (skill.isPassive() != SkillKind_Active) return;
  addBuffByParam(skill, skill.skillD().AppearBuffParam, &skill.hero(), 0);
}

}  // namespace orv::app::battle::BSkillFuncM
