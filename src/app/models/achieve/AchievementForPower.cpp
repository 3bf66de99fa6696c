/*
 * Compares the power of the arena defence line-up with earlier checks and keeps the result as two
 * flags. doCheckPowers sums the heroes through getPower, updates the change flag, and runs the
 * achievement check just when the maximum is beaten. The afterSend methods lower the flags again.
 */
#include "app/models/achieve/AchievementForPower.h"

#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/achieve/achieveM.h"
#include "app/props/achievementprop.h"
#include "native/SaturatingInt.h"

namespace orv::app {

int64_t AchievementForPower::getPower(const LineUp& slots) {
  int64_t power = 0;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& slot = slots.slot(k);
    std::optional<int> heroId;
    if (const SlotRecord* record = slot.record()) heroId = record->HeroID;
    else heroId = slot.bareId();
    if (!heroId || *heroId == 0 || !HeroM) continue;
    if (const Hero* hero = HeroM->getHeroById(*heroId)) power = satAdd(power, hero->getPower());
  }
  return power;
}

void AchievementForPower::doCheckPowers() {
  const int64_t power = FmtM ? getPower(FmtM->getArenaDes()) : 0;
  if (!ArenaPower) {
    // The first check is the baseline: with the maximum set to the same power, the comparison
    // below fails. If 5000 is followed by 5200, the change flag is set and the achievement check
    // runs; a later 5100 sets the change flag alone.
    ArenaPower = power;
    MaxArenaPower = power;
    ArenaPowerChange = false;
  } else {
    ArenaPowerChange = power != *ArenaPower;
    ArenaPower = power;
  }
  if (*ArenaPower > MaxArenaPower.value_or(0)) {
    MaxArenaPower = *ArenaPower;
    doCheckAchievementByPower();
  }
}

const std::vector<AchievementForPower::PowerAchievement>& AchievementForPower::getAchievementPropByPower() {
  if (!powerAchievements_) {
    powerAchievements_.emplace();
    for (const auto& row : props::achievementprop().rows())
      if (row.Type == props::AchievementProp::kPowerCategory && row.AchieveKind == props::AchievementProp::kPowerKind)
        powerAchievements_->push_back(PowerAchievement{row.AchieveMentID, row.Type, row.AchieveKind});
  }
  return *powerAchievements_;
}

void AchievementForPower::doCheckAchievementByPower() {
  if (!AchieveM || !AchieveM->isInit()) {
    ArenaAchiFlay = 1;
    return;
  }
  int flag = 0;
  for (const auto& p : getAchievementPropByPower()) {
    // An id that AchieveM does not know does not count as free.
    const AchieveRecord* record = AchieveM->find(p.AchieveMentID);
    if (record && !record->playerData) {
      flag = 1;
      break;
    }
  }
  ArenaAchiFlay = flag;
}

}  // namespace orv::app
