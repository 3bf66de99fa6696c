/*
 * Enters a ContentRechargeBack factory in the class table the caller passes in, under the key
 * "ContentRechargeBack", and keeps no state.
 */
#include "app/uitab/activity/content/rechargeback/RechargeBackPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/rechargeback/ContentRechargeBack.h"

namespace orv::app::activityUi {

void registerRechargeBackPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentRechargeBack", panelFactoryOf<ContentRechargeBack>());
}

}  // namespace orv::app::activityUi
