/*
 * Lists goal rows and routes their buttons: a row either goes through the standard claim or leads
 * to the feature its goal belongs to. The base builds the rows through newRow, and createItems
 * then adds the description lines, read from the activity's data.
 */
#include "app/uitab/activity/content/reward/ContentReward.h"

#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/content/base/ActRewardStrip.h"
#include "app/uitab/activity/content/reward/RewardGo.h"
#include "base/Log.h"

namespace orv::app::activityUi {

ClaimListPanel::BottomRule ContentReward::bottomRuleOf(const ActivityObjBase& obj) const {
  return obj.getActivityKind() == luaDefine::KIND_FOREVER ? BottomRule::Permanent : BottomRule::EndCountdown;
}

ClaimRowPtr ContentReward::newRow(ActRowParams params) const {
  params.encPlace = "left";
  params.noComBtnIsGo = true;
  return ContentRewardItem::create(std::move(params));
}

ContentRewardItem* ContentReward::rewardRow(size_t i) const { return dynamic_cast<ContentRewardItem*>(claimRow(i)); }

void ContentReward::createItems() {
  // The base call comes first, since the loop needs its rows. Rows count from 0 but getGoInfoTitle
  // from 1, hence i + 1.
  ClaimListPanel::createItems();
  for (size_t i = 0; i < rowCount(); ++i)
    if (ContentRewardItem* row = rewardRow(i)) row->addDescInfo(getGoInfoTitle(i + 1));
}

std::vector<RewardDescLine> ContentReward::getGoInfoTitle(size_t i) const {
  const ActivityObjBase* obj = actDataObj();
  // With 3 rows, 1 to 3 pass, and 0 and 4 give no lines. Testing for 0 also keeps the unsigned i -
  // 1 below from wrapping.
  if (!obj || i == 0 || i > obj->getData().size()) return {};
  const ActivityDataRow& row = obj->getData()[i - 1];
  // A target the server left out reads 0.
  const double p1 = row.Target_Param[0].value_or(0), p2 = row.Target_Param[1].value_or(0);
  std::vector<RewardDescLine> lines{{rewardGoalLine(obj->getActivityType(), p1, p2), ContentRewardItem::kGoalFont}};
  std::optional<EncRecord> first;
  // Rewards that cannot be read and an empty list both leave first unset; the goal line is kept
  // either way.
  if (const auto entries = readRewardEntries(row.EncIf, "goal row rewards"); entries && !entries->empty())
    first = entries->front();
  if (auto reward = rewardLine(first); !reward.empty())
    lines.push_back({std::move(reward), ContentRewardItem::kRewardFont});
  return lines;
}

void ContentReward::onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) {
  if (!row) return;
  switch (row->getItemType()) {
    // Claimed and day-passed rows take the claim path too, so only the remaining states lead to
    // the goal's feature.
    case kActRowClaimable:
    case kActRowDayPassed:
    case kActRowClaimed: standardClaim(row); return;
    default: onGoBtnClick(row);
  }
}

void ContentReward::onGoBtnClick(ActCTOneItemBase* row) {
  const ActivityObjBase* obj = actDataObj();
  if (!obj || !row) {
    logInfo("goal row: its activity is gone; nothing to go to");
    return;
  }
  const double p1 = obj->getCurItemTargetParam(row->getIdx(), 1).value_or(0);
  // The toast is shown before the call returns; the opener may cover the
  // screen but does not remove this panel.
  goToRewardGoal(obj->getActivityType(), p1,
                 [this](const std::string& text) { showWarning(ActivityWarning::plain(text)); });
}

}  // namespace orv::app::activityUi
