#pragma once
// The first-recharge panel of the activity type table.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerFirstRechargePanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
