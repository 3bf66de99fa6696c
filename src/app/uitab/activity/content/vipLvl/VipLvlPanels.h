#pragma once
// The VIP level panel of the activity screen.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerVipLvlPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
