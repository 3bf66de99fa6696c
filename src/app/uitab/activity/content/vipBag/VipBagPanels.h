#pragma once
// The VIP gift-bag panel of the activity screen.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerVipBagPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
