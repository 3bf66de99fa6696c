/*
 * Adds a recharge button and running totals to the claim list. Rows are made as
 * ContentLastRechargeItem, and each setItemStatus rewrites their titles from the data object, so
 * the total follows every refresh.
 */
#include "app/uitab/activity/content/claimList/ContentLastRecharge.h"

#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/uitab/activity/content/claimList/ClaimListTexts.h"
#include "app/uitab/activity/content/claimList/ContentLastRechargeItem.h"

namespace orv::app::activityUi {

void ContentLastRecharge::doInit() {
  ClaimListPanel::doInit();
  rechargeBtn_ = createRechargeBtn();
}

ClaimRowPtr ContentLastRecharge::newRow(ActRowParams params) const {
  return ContentLastRechargeItem::create(std::move(params));
}

std::string ContentLastRecharge::rowTitle(const ActivityObjBase& obj, size_t i) const {
  // Another kind under this type has no recharge total: nothing recharged.
  const auto* rc = dynamic_cast<const ActivityObjLastRecharge*>(&obj);
  // A missing target parameter counts as 0, which makes the amounts read 0/0.
  if (!rc) return rechargeTitle(0, activityRound2(obj.getCurItemTargetParam(static_cast<int64_t>(i), 1).value_or(0)));
  return rechargeTitle(rc->getTodayLJRmb(), rc->getCurItemNeedRecharge(static_cast<int64_t>(i)));
}

void ContentLastRecharge::setItemStatus() {
  // The base sets the claim states first; the titles are then rewritten on the same rows.
  ClaimListPanel::setItemStatus();
  const ActivityObjBase* obj = actDataObj();
  if (!obj) return;
  // claimRow counts from 0 and rowTitle from 1. Rows of another class, which an overriding newRow
  // may supply, are passed over by the cast.
  for (size_t i = 0; i < rowCount(); ++i)
    if (auto* row = dynamic_cast<ContentLastRechargeItem*>(claimRow(i)))
      row->showTitleInfo({{rowTitle(*obj, i + 1), engine::Color3B::white()}});
}

}  // namespace orv::app::activityUi
