/*
 * Puts the specific-hero panel's factory into the caller's class table, under the string
 * "ContentGetSpecificHero" that later lookups must match.
 */
#include "app/uitab/activity/content/wantedHero/WantedHeroPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/wantedHero/WantedHeroPanel.h"

namespace orv::app::activityUi {

void registerWantedHeroPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentGetSpecificHero", panelFactoryOf<ContentGetSpecificHero>());
}

}  // namespace orv::app::activityUi
