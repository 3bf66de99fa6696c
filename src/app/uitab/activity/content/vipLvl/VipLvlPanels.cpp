/*
 * Puts the ContentVipLvl panel's factory into the caller's class table, under the string
 * "ContentVipLvl" that later lookups must match.
 */
#include "app/uitab/activity/content/vipLvl/VipLvlPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/vipLvl/ContentVipLvl.h"

namespace orv::app::activityUi {

void registerVipLvlPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentVipLvl", panelFactoryOf<ContentVipLvl>());
}

}  // namespace orv::app::activityUi
