/*
 * Registers the sign-in panel's factory under the name its typeName() returns, so it can be built
 * by name.
 */
#include "app/uitab/activity/content/sign/SignPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/sign/ContentSign.h"

namespace orv::app::activityUi {

void registerSignPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentSign", panelFactoryOf<ContentSign>());
}

}  // namespace orv::app::activityUi
