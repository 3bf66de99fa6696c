/*
 * Enters the four claim-list panels in the type table, each under its class name; no panel is
 * built until makeActivityPanel calls a factory.
 */
#include "app/uitab/activity/content/claimList/ClaimListPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/claimList/ContentLastLogin.h"
#include "app/uitab/activity/content/claimList/ContentLastRecharge.h"
#include "app/uitab/activity/content/claimList/ContentMiddleMonthSign.h"
#include "app/uitab/activity/content/claimList/ContentPlayerLvl.h"

namespace orv::app::activityUi {

void registerClaimListPanels(ActivityClassProp& classes) {
  // The string is the key given to the table and is not derived from the class, so renaming a
  // panel class leaves it unchanged.
  registerActivityPanel(classes, "ContentMiddleMonthSign", panelFactoryOf<ContentMiddleMonthSign>());
  registerActivityPanel(classes, "ContentLastLogin", panelFactoryOf<ContentLastLogin>());
  registerActivityPanel(classes, "ContentLastRecharge", panelFactoryOf<ContentLastRecharge>());
  registerActivityPanel(classes, "ContentPlayerLvl", panelFactoryOf<ContentPlayerLvl>());
}

}  // namespace orv::app::activityUi
