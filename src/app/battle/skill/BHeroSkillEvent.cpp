#include "app/battle/skill/BHeroSkillEvent.h"

#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/skill/BSkillFuncM.h"

namespace orv::app::battle {

void BHeroSkillEvent::regEvent(int eventId, SkillHandle skill) {
  if (eventId < 1 || eventId > kMaxEvent) return;
  eventLst_[static_cast<std::size_t>(eventId)] = skill;
}

SkillHandle BHeroSkillEvent::skillOf(int eventId) const {
  if (eventId < 1 || eventId > kMaxEvent) return kNoSkill;
  return eventLst_[static_cast<std::size_t>(eventId)];
}

bool BHeroSkillEvent::dealEvent(int eventId, const SkillEventParams& params) {
  BSkill* skill = battle::skillOf(hero_->battle(), skillOf(eventId));
  if (!skill || skill->retired()) return false;
  if (hero_->isDead() && hero_->dieTriggerSkill() != skill->handle()) return false;
  // A revive skill revives once; used up, it fires no more.
  if (skill->handle() == hero_->aliveSkillObj() && !hero_->isAliving()) return false;
  if (!BSkillFuncM::ckEventCond(*skill, params)) return false;
  skill->eventOK = true;
  // The mark stays: the event is tried again while it is queued.
  if (hero_->isInUsingSkill()) return false;
  return skill->attackCkCanUse();
}

}  // namespace orv::app::battle
