/*
 * Binds three panel class names to the factories that build them, so that a panel can be made from
 * its name.
 */
#include "app/uitab/activity/content/reward/RewardListPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/rcgold/ContentRcGold.h"
#include "app/uitab/activity/content/reward/ContentReward.h"
#include "app/uitab/activity/content/singleRecharge/ContentSingleRecharge.h"

namespace orv::app::activityUi {

void registerRewardListPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentRcGold", panelFactoryOf<ContentRcGold>());
  // This key differs from the C++ class name. ContentSingleRecharge::typeName() returns the same
  // constant, which keeps the two in step.
  registerActivityPanel(classes, kSingleRechargeClass, panelFactoryOf<ContentSingleRecharge>());
  registerActivityPanel(classes, "ContentReward", panelFactoryOf<ContentReward>());
}

}  // namespace orv::app::activityUi
