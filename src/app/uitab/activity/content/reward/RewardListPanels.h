#pragma once
// The reward-list panels of the activity screen: the diamonds recharged, the
// single recharges and the goals reached in other features.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerRewardListPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
