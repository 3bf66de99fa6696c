/*
 * Enters the factory for ContentDscntSale into the class table passed in, with the class name as
 * its string key.
 */
#include "app/uitab/activity/content/discountSale/DiscountSalePanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/discountSale/ContentDscntSale.h"

namespace orv::app::activityUi {

void registerDiscountSalePanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentDscntSale", panelFactoryOf<ContentDscntSale>());
}

}  // namespace orv::app::activityUi
