/*
 * Ties the class name "ContentLevelFund" to a factory for that panel in the class table the caller
 * hands over.
 */
#include "app/uitab/activity/content/levelFund/LevelFundPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/levelFund/ContentLevelFund.h"

namespace orv::app::activityUi {

void registerLevelFundPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentLevelFund", panelFactoryOf<fund::ContentLevelFund>());
}

}  // namespace orv::app::activityUi
