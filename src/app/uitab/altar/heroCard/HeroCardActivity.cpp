/*
 * Finds the card-flip object by activity type and hands it out only when its id matches the
 * caller's.
 */
#include "app/uitab/altar/heroCard/HeroCardActivity.h"

#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityM.h"
#include "base/Log.h"

namespace orv::app::cardFlip {

ActivityObjHeroCard* heroCardObject(int64_t actId, const char* who) {
  auto* obj = ActivityM
                  ? dynamic_cast<ActivityObjHeroCard*>(ActivityM->getDataObjByActivityType(luaDefine::ACT_Extract_Hero))
                  : nullptr;
  // The type alone is not enough: the model may hold a different activity of the same type, so
  // callers must handle null.
  if (!obj || obj->getActivityID() != actId) {
    logError("%s: the card-flip activity %lld is no longer held; nothing is done", who, static_cast<long long>(actId));
    return nullptr;
  }
  return obj;
}

}  // namespace orv::app::cardFlip
