#pragma once
// The specific-hero family's panels, registered under their class names.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerWantedHeroPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
