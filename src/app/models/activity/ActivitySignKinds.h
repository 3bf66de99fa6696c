#pragma once
// The sign-in kinds: the monthly sign-in shown as an activity (its state is
// the sign-in record's; the kind only decides the red dot) and the
// half-month sign (one row per calendar day from the start, of which only
// today's can be claimed; a day not claimed is lost).
#include "app/models/activity/ActivityObjBase.h"

namespace orv::app {

// Posted at each check while the player has not signed in today.
inline constexpr std::string_view SIGN_IN_ON_PASSTODAY = "SIGN_IN_ON_PASSTODAY";

class ActivityObjSign : public ActivityObjBase {
 public:
  using ActivityObjBase::ActivityObjBase;
  bool checkCanReceived() override;
  // A new month sets the red dot (the record resets its month).
  void passToday() override;
};

class ActivityObjMiddleMonthSign : public ActivityObjBase {
 public:
  using ActivityObjBase::ActivityObjBase;
  bool checkCanReceived() override;
};

}  // namespace orv::app
