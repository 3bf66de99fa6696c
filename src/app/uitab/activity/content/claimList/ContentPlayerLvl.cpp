/*
 * Supplies the texts of a claim list whose rows are titled with the level they ask for, and picks
 * the bottom-bar rule from the activity's kind.
 */
#include "app/uitab/activity/content/claimList/ContentPlayerLvl.h"

#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/uitab/activity/content/claimList/ClaimListTexts.h"

namespace orv::app::activityUi {

ClaimListPanel::BottomRule ContentPlayerLvl::bottomRuleOf(const ActivityObjBase& obj) const {
  return obj.getActivityKind() == luaDefine::KIND_FOREVER ? BottomRule::Permanent : BottomRule::EndCountdown;
}

std::string ContentPlayerLvl::btnTitle() const { return getLangTxt("领取"); }

std::string ContentPlayerLvl::rowTitle(const ActivityObjBase& obj, size_t i) const {
  const auto idx = static_cast<int64_t>(i);
  // The level kind's reader; any other object has the same target field.
  if (const auto* lvl = dynamic_cast<const ActivityObjPlayerLvl*>(&obj))
    return playerLvlTitle(lvl->getCurItemNeedLvl(idx));
  // Parameter 1 of the row's target holds the level; a row without one is titled with level 0
  // instead of failing.
  return playerLvlTitle(obj.getCurItemTargetParam(idx, 1).value_or(0));
}

}  // namespace orv::app::activityUi
