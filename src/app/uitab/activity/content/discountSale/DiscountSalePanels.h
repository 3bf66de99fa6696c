#pragma once
// The discount-sale family's panels, registered under their class names.
namespace orv::app {
class ActivityClassProp;
}

namespace orv::app::activityUi {

void registerDiscountSalePanels(ActivityClassProp& classes);

}  // namespace orv::app::activityUi
