/*
 * Ties the class name "ContentLotto" to a factory for the lotto panel in the caller's class table.
 */
#include "app/uitab/activity/content/lotto/LottoPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/lotto/ContentLotto.h"

namespace orv::app::activityUi {

void registerLottoPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentLotto", panelFactoryOf<ContentLotto>());
}

}  // namespace orv::app::activityUi
