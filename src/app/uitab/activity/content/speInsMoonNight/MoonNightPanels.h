#pragma once
// The moon-night announcement of the activity screen.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerMoonNightPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
