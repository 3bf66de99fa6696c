#include "app/guide/BattleGuideHooks.h"

#include "app/battle/hero/BHero.h"
#include "app/guide/GuideM.h"

namespace orv::app {

bool haveBattleGuide(const battle::InsKey& insID) {
  return GuideM && GuideM->haveBattleGuide(insID.ID, insID.SID).value_or(false);
}

battle::BattleGuideHooks battleGuideHooks() {
  battle::BattleGuideHooks h;
  h.onHeroInit = [](battle::BHero& unit) {
    if (!GuideM) return;
    // An own unit is numbered from the end of its side's list; one added
    // after the list was made (a stage's guest) has no number. An enemy
    // goes by its place in the stage's monster configuration.
    GuideUnitRef ref;
    ref.own = unit.challFlag();
    ref.number = ref.own ? unit.data().BIdx2 : std::optional<int>(unit.getBIdx());
    const Guide::UnitGroups groups = GuideM->onHeroInit(ref);
    const int p1 = ref.number.value_or(0);
    if (groups.reachPos) unit.reachPosGuideItemProp = battle::GuideItem{*groups.reachPos, p1, groups.reachX, groups.reachY};
    if (groups.enemyInFmt) unit.enemyInFmtGuideItemProp = battle::GuideItem{*groups.enemyInFmt, p1, 0, 0};
    if (groups.enemyPreSkill) unit.enemyPreSkillGuideItemProp = battle::GuideItem{*groups.enemyPreSkill, p1, 0, 0};
  };
  // The item's id is the group's place in the running battle guide.
  h.onBattleGuideEvent = [](const battle::GuideItem& item) {
    if (GuideM) GuideM->onBattleGuideEvent(item.id);
  };
  h.onBattleTimeRun = [](double time) {
    if (GuideM) GuideM->onBattleTimeRun(time);
  };
  h.battleOver = [](int event, std::function<void()> finish) {
    return GuideM && GuideM->battleOver(event, std::move(finish));
  };
  return h;
}

}  // namespace orv::app
