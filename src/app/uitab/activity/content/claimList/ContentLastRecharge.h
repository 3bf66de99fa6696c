#pragma once
// Cumulative recharge (over the activity, or per day for the daily variant):
// each row titled with the total so far against its target, relabelled on
// every refresh; a recharge button in the bottom bar. The other recharge
// lists (diamonds recharged, single recharges) are kinds of it that title
// their rows their own way.
#include "app/uitab/activity/content/claimList/ClaimListPanel.h"

namespace orv::app::activityUi {

class ContentLastRecharge : public ClaimListPanel {
 public:
  using ClaimListPanel::ClaimListPanel;
  const char* typeName() const override { return "ContentLastRecharge"; }

  void setItemStatus() override;
  engine::ui::Button* rechargeBtn() const { return rechargeBtn_.get(); }

 protected:
  void doInit() override;
  std::string rowTitle(const ActivityObjBase& obj, size_t i) const override;
  ClaimRowPtr newRow(ActRowParams params) const override;

 private:
  engine::ui::ButtonPtr rechargeBtn_;
};

}  // namespace orv::app::activityUi
