/*
 * Hands over factories for the two concrete group-buy panels; their shared base is abstract and so
 * has no entry of its own.
 */
#include "app/uitab/activity/content/groupBuy/GroupBuyPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/groupBuy/ContentGroupBuy.h"
#include "app/uitab/activity/content/groupBuy/ContentGroupBuyUnion.h"

namespace orv::app::activityUi {

void registerGroupBuyPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentGroupBuy", panelFactoryOf<ContentGroupBuy>());
  registerActivityPanel(classes, "ContentGroupBuyUnion", panelFactoryOf<ContentGroupBuyUnion>());
}

}  // namespace orv::app::activityUi
