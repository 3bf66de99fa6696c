/*
 * Puts the ContentVipBag panel's factory into the caller's class table, under the string
 * "ContentVipBag" that later lookups must match.
 */
#include "app/uitab/activity/content/vipBag/VipBagPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/vipBag/ContentVipBag.h"

namespace orv::app::activityUi {

void registerVipBagPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentVipBag", panelFactoryOf<ContentVipBag>());
}

}  // namespace orv::app::activityUi
