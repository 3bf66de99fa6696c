#pragma once
// The reward-list panels of the activity screen: the diamonds recharged, the
// single recharges and the goals reached in other features.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

// The activity type table names the single-recharge panel class thus; the
// panel registers under it and gives it as its type name.
inline constexpr const char* kSingleRechargeClass = "ContentSpecifyRecharge";

void registerRewardListPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
