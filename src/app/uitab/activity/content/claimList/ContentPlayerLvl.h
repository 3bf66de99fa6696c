#pragma once
// Team level reached: row i is claimable once the team reaches the row's
// level. A permanent one shows "永久" instead of a countdown.
#include "app/uitab/activity/content/claimList/ClaimListPanel.h"

namespace orv::app::activityUi {

class ContentPlayerLvl : public ClaimListPanel {
 public:
  using ClaimListPanel::ClaimListPanel;
  const char* typeName() const override { return "ContentPlayerLvl"; }

 protected:
  BottomRule bottomRuleOf(const ActivityObjBase& obj) const override;
  std::string btnTitle() const override;
  std::string rowTitle(const ActivityObjBase& obj, size_t i) const override;
};

}  // namespace orv::app::activityUi
