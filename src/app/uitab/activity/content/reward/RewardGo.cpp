/*
 * Turns a goal type into a call to the router's opener for the matching screen. The heroic chapter
 * goal has a check of its own here and may end in a toast instead; a type without a screen is
 * logged, and without a router nothing opens.
 */
#include "app/uitab/activity/content/reward/RewardGo.h"

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/instance/InsM.h"
#include "app/props/instancechapterprop.h"
#include "base/Log.h"

namespace orv::app::activityUi {

void goToRewardGoal(int64_t type, double p1, const std::function<void(const std::string&)>& toast) {
  if (!MenuM) {
    logError("goal row: no router to go to type %lld", static_cast<long long>(type));
    return;
  }
  switch (type) {
    case luaDefine::ACT_Ins_Chapter:
      // The same split as chapterLine() makes for the row's text, so the button leads to the
      // difficulty the row names.
      if (p1 >= luaDefine::ELITE_BASE_ID) {
        // The heroic campaign opens once the first normal chapter is cleared.
        const int cleared = InsM ? InsM->getNormalInsNum() : 0;
        // Without the instance model the count stands at 0, as if nothing had been cleared.
        if (cleared < props::instancechapterprop().endID(1)) {
          if (toast) toast(getLangTxt("英雄本未开放"));
          return;
        }
        MenuM->clickInstance(nullptr, {{"isHero", true}});
        return;
      }
      MenuM->clickInstance();
      return;
    case luaDefine::ACT_PlayerLvl_Risen: MenuM->clickInstance(); return;
    case luaDefine::ACT_TeamPower:
    case luaDefine::ACT_Hero_Color:
    case luaDefine::ACT_Hero_Star: MenuM->heroPanel(); return;
    case luaDefine::ACT_Arena_Rank: MenuM->clickArena(); return;
    case luaDefine::ACT_GetTowerBox: MenuM->clickClimbTower(); return;
    default: logInfo("goal row: type %lld leads nowhere", static_cast<long long>(type));
  }
}

}  // namespace orv::app::activityUi
