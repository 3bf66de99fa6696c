#pragma once
// The spending panels of the activity screen: diamonds and stamina spent,
// stamina purchases, gold exchanges and epic summons.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerSpendPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
