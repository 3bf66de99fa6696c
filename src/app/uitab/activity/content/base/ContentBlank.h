#pragma once
// The bare panel: the frame and the title, nothing more. No activity type
// selects it.
#include "app/uitab/activity/content/base/ActivityContentBase.h"

namespace orv::app::activityUi {

class ContentBlank : public ActivityContentBase {
 public:
  using ActivityContentBase::ActivityContentBase;
  const char* typeName() const override { return "ContentBlank"; }
};

}  // namespace orv::app::activityUi
