#include "app/guide/BattleGuideHooks.h"

namespace orv::app {

bool haveBattleGuide(const battle::InsKey&) { return false; }

battle::BattleGuideHooks battleGuideHooks() {
  battle::BattleGuideHooks h;
  h.onHeroInit = [](battle::BHero&) {};
  h.onBattleGuideEvent = [](const battle::GuideItem&) {};
  h.onBattleTimeRun = [](double) {};
  // No tutorial item for any event: the battle ends itself.
  h.battleOver = [](int, std::function<void()>) { return false; };
  return h;
}

}  // namespace orv::app
