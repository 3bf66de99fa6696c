/*
 * Registers the factory of the ContentGetSpecificHero panel under that same name, so that the
 * panel can be built from it.
 */
#include "app/uitab/activity/content/specificHero/SpecificHeroPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/specificHero/ContentGetSpecificHero.h"

namespace orv::app::activityUi {

void registerSpecificHeroPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentGetSpecificHero", panelFactoryOf<ContentGetSpecificHero>());
}

}  // namespace orv::app::activityUi
