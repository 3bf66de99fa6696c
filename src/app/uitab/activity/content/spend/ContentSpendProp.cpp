/*
 * Passes both lookups by activity type straight to ActivityObjSpend's static functions and keeps
 * no table or state of its own.
 */
#include "app/uitab/activity/content/spend/ContentSpendProp.h"

#include "app/models/activity/ActivityThresholdKinds.h"

namespace orv::app::activityUi {

std::string ContentSpendProp::getSpendTypeShowName(int64_t type) const {
  return ActivityObjSpend::spendTypeShowName(type);
}

std::string ContentSpendProp::getSpendTypeCondName(int64_t type) const {
  return ActivityObjSpend::spendTypeCondName(type);
}

}  // namespace orv::app::activityUi
