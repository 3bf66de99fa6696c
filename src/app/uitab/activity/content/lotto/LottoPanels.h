#pragma once
// The lotto family's panels in the activity type table.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

// Registers ContentLotto under its class name.
void registerLottoPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
