#include "app/uitab/activity/ActivityPanels.h"

#include "app/models/activity/ActivityClassProp.h"
#include "app/uitab/activity/content/common/CommonPanels.h"
#include "app/uitab/activity/content/double/DoublePanels.h"
#include "app/uitab/activity/content/firstRecharge/FirstRechargePanels.h"

namespace orv::app::activityUi {

// One line per panel family, each family's own register function.
void registerActivityPanels(ActivityClassProp& classes) {
  registerCommonPanels(classes);
  registerDoublePanels(classes);
  registerFirstRechargePanels(classes);
}

}  // namespace orv::app::activityUi
