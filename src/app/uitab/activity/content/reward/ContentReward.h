#pragma once
// Goals reached in other features (campaign chapter, team level, power,
// heroes of a colour or star count, arena rank, tower boxes): one row per
// goal with its rewards and two description lines; a claim once reached,
// else a go button to the feature. A permanent activity shows "永久" and
// never counts down.
#include <cstddef>
#include <vector>

#include "app/uitab/activity/content/claimList/ClaimListPanel.h"
#include "app/uitab/activity/content/reward/ContentRewardItem.h"

namespace orv::app::activityUi {

class ContentReward : public ClaimListPanel {
 public:
  using ClaimListPanel::ClaimListPanel;
  const char* typeName() const override { return "ContentReward"; }

  // The base's rows, each with its description lines.
  void createItems() override;
  // The goal line and, when the first reward has a name and a count, the
  // reward line of row i (from 1); nothing past the rows.
  std::vector<RewardDescLine> getGoInfoTitle(size_t i) const;
  // The row's goal feature.
  void onGoBtnClick(ActCTOneItemBase* row);
  ContentRewardItem* rewardRow(size_t i) const;

 protected:
  BottomRule bottomRuleOf(const ActivityObjBase& obj) const override;
  // Goal rows carry no title: the description lines tell the goal.
  std::string rowTitle(const ActivityObjBase&, size_t) const override { return " "; }
  ClaimRowPtr newRow(ActRowParams params) const override;
  void onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) override;
};

}  // namespace orv::app::activityUi
