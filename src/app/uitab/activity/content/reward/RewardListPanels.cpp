#include "app/uitab/activity/content/reward/RewardListPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/rcgold/ContentRcGold.h"
#include "app/uitab/activity/content/reward/ContentReward.h"
#include "app/uitab/activity/content/specifyrecharge/ContentSpecifyRecharge.h"

namespace orv::app::activityUi {

void registerRewardListPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentRcGold", panelFactoryOf<ContentRcGold>());
  registerActivityPanel(classes, "ContentSpecifyRecharge", panelFactoryOf<ContentSpecifyRecharge>());
  registerActivityPanel(classes, "ContentReward", panelFactoryOf<ContentReward>());
}

}  // namespace orv::app::activityUi
