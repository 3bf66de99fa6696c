/*
 * Titles each row with the amount recharged against the row's need, both read from an
 * ActivityObjRcGold when the activity is one, else 0 against the row's first target parameter.
 */
#include "app/uitab/activity/content/rcgold/ContentRcGold.h"

#include "app/common/LangM.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/uitab/activity/content/claimList/ClaimListTexts.h"

namespace orv::app::activityUi {

std::string rcGoldTitle(double recharged, double need) {
  return getLangTxt("累计充值") + ": " + claimAmountText(recharged) + "/" + claimAmountText(need) + " " +
         getLangTxt("钻石");
}

std::string ContentRcGold::rowTitle(const ActivityObjBase& obj, size_t i) const {
  const auto idx = static_cast<int64_t>(i);
  // Another kind under this type counts no diamonds: nothing recharged.
  if (const auto* rc = dynamic_cast<const ActivityObjRcGold*>(&obj))
    return rcGoldTitle(rc->getTodayLJGold(), rc->getCurItemNeedRecharge(idx));
  // A row without that parameter shows a need of 0.
  return rcGoldTitle(0, activityRound2(obj.getCurItemTargetParam(idx, 1).value_or(0)));
}

}  // namespace orv::app::activityUi
