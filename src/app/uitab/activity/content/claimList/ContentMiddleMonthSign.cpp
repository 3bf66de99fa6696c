#include "app/uitab/activity/content/claimList/ContentMiddleMonthSign.h"

#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/content/claimList/ClaimListTexts.h"

namespace orv::app::activityUi {

namespace {
constexpr int64_t kDaySecs = 86400;
}

std::string ContentMiddleMonthSign::rowTitle(const ActivityObjBase& obj, size_t i) const {
  const auto& start = obj.getStartDataTime();
  if (!start) return "";
  // Row i names the i-th day of the activity on the server's calendar, as the
  // data object counts its days.
  const int64_t stamp = start->stamp + static_cast<int64_t>(i - 1) * kDaySecs;
  const ActivityDateTime day = ActivityDateTime::at(stamp);
  return middleMonthSignTitle(day.month, day.day);
}

}  // namespace orv::app::activityUi
