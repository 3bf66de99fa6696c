/*
 * Enters three factories into the class table passed in, each under its panel's class name. The
 * derived panels need entries of their own because the type given to panelFactoryOf differs for
 * each.
 */
#include "app/uitab/activity/content/double/DoublePanels.h"

#include "app/models/activity/ActivityClassProp.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/double/ContentHeroinsGoodsDouble.h"

namespace orv::app::activityUi {

void registerDoublePanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentHeroinsGoodsDouble", panelFactoryOf<ContentHeroinsGoodsDouble>());
  registerActivityPanel(classes, "ContentNormalinsGoodsDouble", panelFactoryOf<ContentNormalinsGoodsDouble>());
  registerActivityPanel(classes, "ContentEscortGoodsDouble", panelFactoryOf<ContentEscortGoodsDouble>());
}

}  // namespace orv::app::activityUi
