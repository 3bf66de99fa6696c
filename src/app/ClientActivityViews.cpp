#include "app/ClientActivityViews.h"

#include <memory>

#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/heroPanel/summonHero.h"
#include "base/Log.h"

namespace orv::app {

void ClientActivityViews::showHeroSummon(int heroId, bool isChip, ActivityShowOver over) {
  // The screen's wrapper, held for the call: the activity screen's handle is
  // the one the manager keeps while that screen is open.
  std::shared_ptr<const UIControl> city;
  const UIControl* screen = nullptr;
  if (over == ActivityShowOver::ActivityScreen) {
    screen = ActivityM ? dynamic_cast<const UIControl*>(ActivityM->getActivityViewUic()) : nullptr;
  } else {
    city = screenGlobals().MaincityUIC.lock();
    screen = city.get();
  }
  ScreenLayerPtr layer = screen ? screen->getLayer() : nullptr;
  if (!layer) {
    logError("ActivityViews: no screen layer to show hero %d on; the hero is kept without its display", heroId);
    return;
  }
  layer->addChild(summonHero::create(heroId, isChip), kDisplayZ);
}

}  // namespace orv::app
