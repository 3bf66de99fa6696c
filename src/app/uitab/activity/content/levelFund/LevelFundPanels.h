#pragma once
// The level-fund family's panels, registered by class name.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerLevelFundPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
