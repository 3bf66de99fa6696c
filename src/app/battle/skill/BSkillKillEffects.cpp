// The kill effect of a skill's KillTargetE record: 0.1 s of battle time after
// a hit of the skill killed a unit, the caster (if still alive) regains a
// share of its HP limit or gains energy. The other kinds only change how the
// battle screen shows the fall.
#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/skill/BSkillFuncM.h"
#include "app/battle/skill/BSkillParams.h"
#include "app/props/skilldataprop.h"
#include "base/Log.h"

namespace orv::app::battle::BSkillFuncM {
namespace {

constexpr double kKillEffectDelay = 0.1;

void onKillEffect(BattleContext& battle, uint32_t owner, const TimerParams&) {
  BSkill* skill = battle.skills.get(owner);
  if (!skill || skill->hero().isDead()) return;
  const props::BuffParamRecord& r = skill->skillD().KillTargetE;
  const int kind = r.buffID.value_or(BESKILLE_Non);
  if (kind != BESKILLE_Back_HP && kind != BESKILLE_Back_MP) return;
  // A "ZDY" without a value counts as none, like an absent p1.
  const std::optional<ResolvedParam> p1 = resolveParam(*skill, r.p1, r.p1p);
  if (!p1 && battle.firstHookFault(&r))
    logError("hero %d skill %d: KillTargetE has a \"ZDY\" that gives no value; the kill effect does nothing",
             skill->hero().getHID(), skill->id());
  const double value = p1.value_or(ResolvedParam{}).value;
  if (!(value > 0)) return;
  BHeroAttr& a = skill->hero().attr();
  if (kind == BESKILLE_Back_HP) a.addHP(a.getMaxHP() * value / 100, MP_CType_kill_add);
  else a.addMP(value, MP_CType_OE);
}

}  // namespace

void killTargetE(BSkill& skill, BHero&) {
  const int kind = skill.skillD().KillTargetE.buffID.value_or(BESKILLE_Non);
  if (kind != BESKILLE_Back_HP && kind != BESKILLE_Back_MP) return;
  skill.battle().timers.addOnceEvent(kKillEffectDelay, &onKillEffect, skill.handle());
}

}  // namespace orv::app::battle::BSkillFuncM
