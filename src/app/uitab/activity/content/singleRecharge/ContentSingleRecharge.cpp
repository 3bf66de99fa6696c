/*
 * Adapts the recharge list to single recharges: it words the row titles and locks the rows that
 * come after the first one not reached. Each status refresh works out the locks anew.
 */
#include "app/uitab/activity/content/singleRecharge/ContentSingleRecharge.h"

#include <optional>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/uitab/activity/content/claimList/ClaimListTexts.h"
#include "app/uitab/activity/content/claimList/ContentLastRechargeItem.h"
#include "app/uitab/activity/content/reward/RewardListPanels.h"

namespace orv::app::activityUi {

std::string singleRechargeTitle(double need) {
  const BuildConfig& c = config();
  const std::string unit = c.PayDollarFlag ? std::string("美元") : getLangTxt("元");
  return getLangTxt("单笔充值满") + ": " + (c.isEnglish() ? "$  " : "") + claimAmountText(need) + " " + unit;
}

const char* ContentSingleRecharge::typeName() const { return kSingleRechargeClass; }

std::string ContentSingleRecharge::rowTitle(const ActivityObjBase& obj, size_t i) const {
  const auto idx = static_cast<int64_t>(i);
  // The activity's own kind supplies the amount; any other kind falls back to the row's first
  // target, rounded, or 0 when it has none.
  if (const auto* rc = dynamic_cast<const ActivityObjSpecifyRecharge*>(&obj))
    return singleRechargeTitle(rc->getCurItemNeedRecharge(idx));
  return singleRechargeTitle(activityRound2(obj.getCurItemTargetParam(idx, 1).value_or(0)));
}

ContentLastRechargeItem* ContentSingleRecharge::rechargeRow(size_t i) const {
  return dynamic_cast<ContentLastRechargeItem*>(claimRow(i));
}

void ContentSingleRecharge::setItemStatus() {
  // The base goes first, because the locks are derived from the row states.
  ContentLastRecharge::setItemStatus();
  setItemVisible();
}

void ContentSingleRecharge::setItemVisible() {
  // With rows claimable, not reached, not reached, this becomes 1: row 1 stays open as the next to
  // reach and row 2 is locked.
  std::optional<size_t> firstNotReached;
  for (size_t i = 0; i < rowCount() && !firstNotReached; ++i)
    if (claimRow(i)->getItemType() == kActRowNotYet) firstNotReached = i;
  for (size_t i = 0; i < rowCount(); ++i) {
    ContentLastRechargeItem* row = rechargeRow(i);
    if (!row) continue;
    const bool locked = firstNotReached && i > *firstNotReached;
    // Set for unlocked rows as well, so that a row locked earlier opens once the one before it is
    // reached.
    row->setLockState(locked);
    row->setTipLabVisible(locked);
  }
}

}  // namespace orv::app::activityUi
