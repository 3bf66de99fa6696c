#pragma once
// The exchange family's panels (goods and stamina), registered under their
// class names.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerExchangePanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
