#pragma once
// The globals of the game models in their creation order: the few that live
// here (the daily purchase counters, the altar, the arena, the VIP record,
// the world boss and the black-market shop) and, for every other one, where
// its own model lives. Including this gives the core all of them at once.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/BattleM.h"
#include "app/models/SectionModel.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/altar/AltarM.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/blackShop/BlackShopM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/cost/CostM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/evil/EvilM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/instance/InsM.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/sign/SignM.h"
#include "app/models/task/TaskM.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/models/union/UnionM.h"
#include "app/models/vip/VipM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "base/ServiceRef.h"

namespace orv::app {

// The campaign is CampaignModel of app/models/instance.

// The daily purchase counters are app/models/cost/CostM.h.

// The mystery shop is PrivateShopModel of app/models/privateShop.

// The VIP record is app/models/vip/VipM.h.

// The activity manager is app/models/activity/ActivityM.h.

// The union model is app/models/union/UnionM.h.

// The climb tower is ClimbTowerModel of app/models/climbtower.

// The demon invasion is app/models/evil/EvilM.h.

// The online bag is app/models/onLineBag/OnlineBagM.h.

// The friends are app/models/friend/FriendM.h.

// The world boss is WorldBossModel of app/models/worldboss.

// The peerless and sky arenas are app/models/wushuang and app/models/sky.

// ---- the globals (model numbers of the creation order) ----
// 4, InsM, is the campaign model of app/models/instance.
inline ServiceRef<CostModel> CostM{"CostM"};                   // 6
// 8, TaskM, is the task manager of app/models/task.
// 10, priShopM, is the mystery shop of app/models/privateShop.
// 11, mineM, is the mine model of app/models/mine.
// 14, AchieveM, is the achievements model of app/models/achieve.
inline ServiceRef<AltarModel> altarM{"altarM"};                // 16
inline ServiceRef<ArenaModel> arenaM{"arenaM"};                // 17
// 18, ladderM, is the free-duel model of app/models/ladder.
inline ServiceRef<VipModel> vipM{"vipM"};                      // 19
// 20, signM, is the sign-in record of app/models/sign.
// 21, friendM, is the friends model of app/models/friend.
// 22, BattleM, is the battle manager of app/BattleM.h.
// 23, ChatScheduler, is the chat scheduler of app/uitab/chatPanel.
// 24, ClimbTowerM, is the climb tower of app/models/climbtower.
// 25, EscortM, is the escort model of app/models/escort.
// 26, ActivityM, is the activity manager of app/models/activity.
// 27, RankM, is the leaderboard record of app/models/rank.
// 28, UnionM, is the union model of app/models/union.
// 29, EvilM, is the demon invasion of app/models/evil.
// 30, OnlineBagM, is the online-time gift of app/models/onLineBag.
// 31, UnionGoodM, is the union warehouse of app/models/union.
inline ServiceRef<WorldBossModel> WorldBossM{"WorldBossM"};    // 32
// 33, wushuangM, is the peerless arena of app/models/wushuang.
// 34, skyM, is the sky arena of app/models/sky.
// 37, PrivateChatRecordM, and 38, chatRecordM, are the chat histories of app/models/chat.
// The black-market shop, made after the list (the fan-out needs it).
inline ServiceRef<BlackShopModel> BlackShopM{"BlackShopM"};

}  // namespace orv::app
