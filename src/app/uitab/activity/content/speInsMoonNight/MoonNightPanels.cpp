/*
 * Registers the moon-night panel's factory under the name its typeName() returns, so that the
 * panel can be built by name.
 */
#include "app/uitab/activity/content/speInsMoonNight/MoonNightPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/speInsMoonNight/ContentSpeInsMoonNight.h"

namespace orv::app::activityUi {

void registerMoonNightPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentSpeInsMoonNight", panelFactoryOf<ContentSpeInsMoonNight>());
}

}  // namespace orv::app::activityUi
