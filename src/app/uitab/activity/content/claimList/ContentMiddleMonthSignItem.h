#pragma once
// The claim row: a reward row that shows the state the activity's data
// object gives its own index. The claim-list panels use it, and so do the
// other panels whose rows are claimed once a threshold is met.
#include <memory>

#include "app/uitab/activity/content/base/ActCTOneItemBase.h"

namespace orv::app::activityUi {

class ContentMiddleMonthSignItem : public ActCTOneItemBase {
 public:
  using ActCTOneItemBase::ActCTOneItemBase;
  const char* typeName() const override { return "ContentMiddleMonthSignItem"; }
  static std::shared_ptr<ContentMiddleMonthSignItem> create(ActRowParams param);

  // Shows the state of the row's index read from the data row's object; a
  // row without an object keeps what it shows.
  void setItemReceivedType();
  // The object belongs to the activity manager, which may drop it: the
  // panel hands its rows the object it still holds (null once dropped)
  // before they read it.
  void setActDataObj(ActivityObjBase* obj);
};

using ClaimRowPtr = std::shared_ptr<ContentMiddleMonthSignItem>;

}  // namespace orv::app::activityUi
