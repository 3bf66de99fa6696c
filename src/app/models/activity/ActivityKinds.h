#pragma once
#include "app/models/activity/ActivityClassProp.h"

namespace orv::app {

// Registers every activity kind's data class with the type table.
void registerActivityKinds(ActivityClassProp& classes);

}  // namespace orv::app
