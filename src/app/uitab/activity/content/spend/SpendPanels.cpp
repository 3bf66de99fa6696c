/*
 * Ties panel names to factories for their classes, so that a panel can be made from its name.
 * ContentSpendLeiJi gets no entry because it is abstract: its jump, countCaption and jumpTitle are
 * left to the subclasses.
 */
#include "app/uitab/activity/content/spend/SpendPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/spend/ContentSpend.h"
#include "app/uitab/activity/content/spend/ContentSpendLeiJi.h"

namespace orv::app::activityUi {

void registerSpendPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentSpend", panelFactoryOf<ContentSpend>());
  registerActivityPanel(classes, "ContentSpendLeiJiBuyVitNum", panelFactoryOf<ContentSpendLeiJiBuyVitNum>());
  registerActivityPanel(classes, "ContentSpendLeiJiBuyCoinNum", panelFactoryOf<ContentSpendLeiJiBuyCoinNum>());
  registerActivityPanel(classes, "ContentSpendLeiJiGoldCallNum", panelFactoryOf<ContentSpendLeiJiGoldCallNum>());
}

}  // namespace orv::app::activityUi
