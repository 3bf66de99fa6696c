#pragma once
// The recharge-back notice of the activity screen.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerRechargeBackPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
