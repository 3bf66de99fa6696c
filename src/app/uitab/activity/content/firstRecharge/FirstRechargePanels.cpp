/*
 * Enters the first-recharge panel into the caller's type table as a factory, so registering it
 * builds no panel yet.
 */
#include "app/uitab/activity/content/firstRecharge/FirstRechargePanels.h"

#include "app/models/activity/ActivityClassProp.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/firstRecharge/ContentFirstRecharge.h"

namespace orv::app::activityUi {

void registerFirstRechargePanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentFirstRecharge", panelFactoryOf<ContentFirstRecharge>());
}

}  // namespace orv::app::activityUi
