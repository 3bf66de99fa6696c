#pragma once
// Cumulative login days: row i is claimable once the player has logged in on
// i days. The variant of new roles (seven days from the creation day) shows
// no countdown; a permanent one shows "永久".
#include "app/uitab/activity/content/claimList/ClaimListPanel.h"

namespace orv::app::activityUi {

class ContentLastLogin : public ClaimListPanel {
 public:
  using ClaimListPanel::ClaimListPanel;
  const char* typeName() const override { return "ContentLastLogin"; }

 protected:
  BottomRule bottomRuleOf(const ActivityObjBase& obj) const override;
  std::string rowTitle(const ActivityObjBase& obj, size_t i) const override;
};

}  // namespace orv::app::activityUi
