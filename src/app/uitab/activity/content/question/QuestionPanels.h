#pragma once
// The VIP quiz's panel, registered under its class name in the activity
// manager's type table.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerQuestionPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
