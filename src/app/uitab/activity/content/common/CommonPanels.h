#pragma once
// The text panels of the activity screen: the common text panel (the
// fallback of every type without a panel of its own) and the discount prompt.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerCommonPanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
