#pragma once
// Every content panel the activity screen can show, registered by class name
// in the activity manager's type table. A type whose panel is not registered
// shows the common text panel.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

// Registers each panel family's classes; registering again replaces them.
void registerActivityPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
