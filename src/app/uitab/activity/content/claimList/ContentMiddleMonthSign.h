#pragma once
// The half-month sign: one row per calendar day from the activity's start,
// titled with its date; today's row is claimable.
#include "app/uitab/activity/content/claimList/ClaimListPanel.h"

namespace orv::app::activityUi {

class ContentMiddleMonthSign : public ClaimListPanel {
 public:
  using ClaimListPanel::ClaimListPanel;
  const char* typeName() const override { return "ContentMiddleMonthSign"; }

 protected:
  std::string rowTitle(const ActivityObjBase& obj, size_t i) const override;
};

}  // namespace orv::app::activityUi
