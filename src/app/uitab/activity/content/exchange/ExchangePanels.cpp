/*
 * Gives the caller's table one factory for each of the two exchange panels; the keys are plain
 * strings, so renaming a class does not rename its key.
 */
#include "app/uitab/activity/content/exchange/ExchangePanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/exchange/ContentExchange.h"
#include "app/uitab/activity/content/exchange/ContentExchangeVit.h"

namespace orv::app::activityUi {

void registerExchangePanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentExchange", panelFactoryOf<ContentExchange>());
  registerActivityPanel(classes, "ContentExchangeVit", panelFactoryOf<ContentExchangeVit>());
}

}  // namespace orv::app::activityUi
