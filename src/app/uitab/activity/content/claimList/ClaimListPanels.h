#pragma once
// The claim-list panels of the activity screen: the half-month sign, the
// cumulative logins, the cumulative recharge and the team level.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerClaimListPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
