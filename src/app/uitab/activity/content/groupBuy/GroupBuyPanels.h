#pragma once
// The group-buy family's panels, registered under their class names.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerGroupBuyPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
