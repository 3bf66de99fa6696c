/*
 * Decides the red dot of two sign-in kinds. The first keeps no row states and asks signM whether
 * today is signed; the second gives each row one calendar day, counted from the activity's start,
 * and takes claimed rows from the progress row.
 */
#include "app/models/activity/ActivitySignKinds.h"

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/models/activity/ActivityFields.h"
#include "app/models/sign/SignM.h"

namespace orv::app {

bool ActivityObjSign::checkCanReceived() {
  needMarker_ = false;
  // Stays true until sign data is there, so missing data alone raises no dot.
  bool signedToday = true;
  if (signM && signM->getData()) {
    const int64_t last = signM->getData()->lastSignT;
    // A stamp of 0 means never signed and is ruled out before the day test.
    signedToday = last != 0 && TimeEventM && TimeEventM->isToday(last);
  }
  if (!signedToday) {
    needMarker_ = true;
    // Sent on each check that finds today unsigned, after the dot is set, so a handler can already
    // read it. A handler must not run this check again unconditionally, or the two would call each
    // other without end.
    if (ObjNotificationM) ObjNotificationM->postEvent(SIGN_IN_ON_PASSTODAY);
  }
  if (signM && signM->checkVipMore()) needMarker_ = true;
  return *needMarker_;
}

void ActivityObjSign::passToday() {
  // A new month can only raise the dot; clearing it is left to checkCanReceived.
  if (signM && signM->getData() && signM->passMonth()) needMarker_ = true;
}

// Claimed rows are marked first, then the days are walked. On the second day of three, with
// nothing claimed, the rows get 2, 3 and 4.
bool ActivityObjMiddleMonthSign::checkCanReceived() {
  canReceivedObj_.emplace();
  needMarker_ = false;
  if (receivedData_ && receivedData_->is_object())
    if (auto list = receivedData_->find("IdxLst"); list != receivedData_->end() && list->is_array())
      for (const auto& e : *list) {
        const auto idx = activityWholeAt(&e, "Idx");
        if (!idx) continue;
        if (const int64_t c = changeGetIdxToCIdx(*idx); c != 0) (*canReceivedObj_)[c] = kActRowClaimed;
      }
  const auto start = getStartTimeSeconds();
  const auto end = getActEndTimeSeconds();
  // Claimed rows already have their state at this point; the others stay without one and read as
  // not yet.
  if (!start || !end || !TimeEventM) return false;
  const int64_t now = activityNow();
  int64_t day = *start;
  for (const auto& row : data_) {
    const int64_t thisDay = day;
    day += 86400;  // the next calendar day, claimed row or not
    if (canReceivedObj_->count(row.Idx)) continue;
    // Today is tested before the clock comparison: with a start at 10:00, the day's row is already
    // claimable at 08:00.
    if (TimeEventM->isToday(thisDay)) {
      (*canReceivedObj_)[row.Idx] = kActRowClaimable;
      needMarker_ = true;
    } else if (now < activityStampNow(thisDay)) {
      if (*end < thisDay) break;  // past the end: no state, read as not yet
      (*canReceivedObj_)[row.Idx] = kActRowNotYet;
    } else {
      (*canReceivedObj_)[row.Idx] = kActRowDayPassed;
    }
  }
  return *needMarker_;
}

}  // namespace orv::app
