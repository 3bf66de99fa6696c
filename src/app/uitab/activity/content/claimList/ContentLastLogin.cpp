/*
 * Chooses the bottom bar's rule from the activity's type and kind, and titles rows by their
 * position.
 */
#include "app/uitab/activity/content/claimList/ContentLastLogin.h"

#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/content/claimList/ClaimListTexts.h"

namespace orv::app::activityUi {

ClaimListPanel::BottomRule ContentLastLogin::bottomRuleOf(const ActivityObjBase& obj) const {
  // The type is tested before the kind, so a seven-day activity that is also permanent shows a
  // blank bar, not "永久".
  if (obj.getActivityType() == kSevenDayLoginType) return BottomRule::Blank;
  if (obj.getActivityKind() == luaDefine::KIND_FOREVER) return BottomRule::Permanent;
  return BottomRule::EndCountdown;
}

// Rows count by position, whatever the data row holds.
std::string ContentLastLogin::rowTitle(const ActivityObjBase&, size_t i) const {
  // i starts at 1, so the third row reads "累计登录3日".
  return lastLoginTitle(static_cast<int64_t>(i));
}

}  // namespace orv::app::activityUi
