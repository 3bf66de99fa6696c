#pragma once
// The double-reward panels of the activity screen.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerDoublePanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
