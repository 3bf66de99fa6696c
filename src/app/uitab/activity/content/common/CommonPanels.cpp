/*
 * Ties two panel classes to the names under which the activity class table knows them, handing
 * over a factory for each so that a panel is built from its name.
 */
#include "app/uitab/activity/content/common/CommonPanels.h"

#include "app/models/activity/ActivityClassProp.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/common/ContentCommon.h"
#include "app/uitab/activity/content/common/DiscountPrompt.h"

namespace orv::app::activityUi {

void registerCommonPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, ActivityClassProp::kCommonPanelClass, panelFactoryOf<ContentCommon>());
  registerActivityPanel(classes, "DiscountPrompt", panelFactoryOf<DiscountPrompt>());
}

}  // namespace orv::app::activityUi
