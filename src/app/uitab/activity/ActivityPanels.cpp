#include "app/uitab/activity/ActivityPanels.h"

#include "app/models/activity/ActivityClassProp.h"
#include "app/uitab/activity/content/discountSale/DiscountSalePanels.h"
#include "app/uitab/activity/content/exchange/ExchangePanels.h"

namespace orv::app::activityUi {

// One line per panel family, each family's own register function.
void registerActivityPanels(ActivityClassProp& classes) {
  registerDiscountSalePanels(classes);
  registerExchangePanels(classes);
}

}  // namespace orv::app::activityUi
