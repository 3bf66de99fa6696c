#pragma once
// Where the go button of a goal row leads: the campaign (normal or heroic),
// the hero roster, the arena or the climb tower, each through the router's
// own opener and its gate. The screens open on top of the activity screen.
#include <cstdint>
#include <functional>
#include <string>

namespace orv::app::activityUi {

// `p1` is the row's first target (the chapter code for the campaign goal);
// `toast` shows a refusal the goal itself gives.
void goToRewardGoal(int64_t type, double p1, const std::function<void(const std::string&)>& toast);

}  // namespace orv::app::activityUi
