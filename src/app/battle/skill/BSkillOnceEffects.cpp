// The one-shot records of a skill: OEParam1 to OEParam3 on each hit target
// before the damage, MyOEParam on the caster at the effect moment, and the
// life-steal record on the caster after a damaging hit.
#include "app/battle/BSOnceEffect.h"
#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/skill/BSkillFuncM.h"
#include "app/battle/skill/BSkillParams.h"
#include "app/props/skilldataprop.h"
#include "base/Log.h"

namespace orv::app::battle::BSkillFuncM {

bool addOEByParam(BSkill& skill, const props::BuffParamRecord& record, BHero& unit, int targetIdx, double hurtValue) {
  if (!record.names()) return false;
  const int id = *record.buffID;
  if (id == HOE_oncee_13) {
    // Remembered on the hit; it acts on the caster once the hit dealt damage.
    skill.vampireOE = &record;
    if (hurtValue == 0 || !skill.addVampireOEFlag) return false;
  }
  if (!record.admits(targetIdx)) return false;
  if (!BSOnceEffect::has(id)) {
    if (skill.battle().firstHookFault(&record))
      logError("hero %d skill %d: one-shot id %d has no effect; the record is skipped", skill.hero().getHID(),
               skill.id(), id);
    return false;
  }
  const auto params = resolveOnceParams(skill, record, hurtValue);
  if (!params) return false;
  BSOnceEffect::effect(unit, &skill.hero(), id, *params, 0, skill.getPMType());
  return record.cd == 1.0;
}

bool addOE(BSkill& skill, BHero& unit, int targetIdx) {
  bool replaced = false;
  // Each applies whatever the others gave.
  for (const props::BuffParamRecord* r : skill.hitOnceRecords())
    replaced = addOEByParam(skill, *r, unit, targetIdx, 0) || replaced;
  return replaced;
}

void addMyOE(BSkill& skill) {
  for (const props::BuffParamRecord* r : skill.myOnceRecords()) addOEByParam(skill, *r, skill.hero(), 0, 0);
}

void addVampireOE(BSkill& skill, BHero&, double damage) {
  if (!skill.vampireOE) return;
  skill.addVampireOEFlag = true;
  addOEByParam(skill, *skill.vampireOE, skill.hero(), 0, damage);
  skill.addVampireOEFlag = false;
}

}  // namespace orv::app::battle::BSkillFuncM
