#pragma once
// The monthly sign-in panel of the activity screen.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerSignPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
