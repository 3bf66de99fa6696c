#include "app/uitab/activity/ActivityPanels.h"

#include "app/models/activity/ActivityClassProp.h"
#include "app/uitab/activity/content/claimList/ClaimListPanels.h"

namespace orv::app::activityUi {

// One line per panel family, each family's own register function.
void registerActivityPanels(ActivityClassProp& classes) { registerClaimListPanels(classes); }

}  // namespace orv::app::activityUi
