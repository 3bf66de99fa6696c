#pragma once
// The game models of subsystems that are not built yet, each in its least
// form (a kept section and counts, see SectionModel) plus the few operations
// the application core calls on it. Each is replaced by its own subsystem.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/BattleM.h"
#include "app/models/instance/InsM.h"
#include "app/models/ResultStandIns.h"
#include "app/models/SectionModel.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/altar/AltarM.h"
#include "app/models/blackShop/BlackShopM.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/evil/EvilM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/sign/SignM.h"
#include "app/models/task/TaskM.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/models/union/UnionM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "base/ServiceRef.h"
#include "app/models/cost/CostM.h"
#include "app/models/vip/VipM.h"

namespace orv::app {

// A model of which the core only hands out sections and clears.
class PlainModel : public SectionModel {
 public:
  using SectionModel::SectionModel;
};

// The campaign is CampaignModel of app/models/instance.

// The daily purchase counters are app/models/cost/CostM.h.

// The mystery shop is PrivateShopModel of app/models/privateShop.

// The VIP record is app/models/vip/VipM.h.

// The activity manager is app/models/activity/ActivityM.h.

// The union model is app/models/union/UnionM.h.

// The climb tower as the line-ups read it: whether the mercenary of the
// current run is fixed, its hero block, and who it is (set by tests until
// the tower model lands).
class ClimbTowerModel : public SectionModel {
 public:
  ClimbTowerModel() : SectionModel("ClimbTowerM") {}
  // The inputs of a tower fight, as the tower screen leaves them before the
  // fight starts (SAType, the floor's stage, both sides' health records,
  // the battle kind and time, the enemy side and its list).
  struct FightStart {
    int insType = 0;
    battle::InsKey lstIns;
    std::optional<battle::SideBattleData> enemy;
    std::vector<battle::UnitHpMp> heroIf, monsterIf;
    int pvpType = 0;
    double btTime = 0;
    nlohmann::json teamFmt = nlohmann::json::array();
  };

  // 1 once the run's mercenary is fixed, else 0.
  int getMcryFlag() const { return mcryFixed_ ? 1 : 0; }
  void setMcryFlag(int flag) { mcryFixed_ = flag == 1; }
  // The run's hired-hero list [{PlayerIf, HeroIf, HeroHM}]: the one the
  // launch stored, else the tower record's; nothing without either.
  const nlohmann::json* getMcryIf() const;
  // Stores the list; its first entry's owner, hero and block become the
  // run's mercenary (the battle side reads the block).
  void setMcryIf(nlohmann::json list);
  int getInsType() const { return start_.insType; }
  battle::InsKey getLstInsID() const { return start_.lstIns; }
  const std::optional<battle::SideBattleData>& getBattleData() const { return start_.enemy; }
  const std::vector<battle::UnitHpMp>& getHeroIf() const { return start_.heroIf; }
  const std::vector<battle::UnitHpMp>& getMonsterIf() const { return start_.monsterIf; }
  int getPvpType() const { return start_.pvpType; }
  double getBtTime() const { return start_.btTime; }
  // The tower team; its Fmt is the enemy list.
  nlohmann::json getTeamInfo() const { return nlohmann::json{{"Fmt", start_.teamFmt}}; }
  FightStart& fightStart() { return start_; }
  const nlohmann::json* getMcryIfHeroInfo() const { return mcryBlock_ ? &*mcryBlock_ : nullptr; }
  // True when the run's mercenary is that owner's hero.
  bool checkUseMcryIsOK(int64_t ownerId, int heroId) const {
    return mcryOwner_ && *mcryOwner_ == ownerId && mcryHero_ == heroId;
  }
  // The run's mercenary: its owner and hero, whether it is fixed, its block.
  void setRunMercenary(int64_t ownerId, int heroId, bool fixed, std::optional<nlohmann::json> block);
  // Tower resets used today; a missing count is stored and read as 1.
  int64_t getResetNum() const { return resetNum_.value_or(1); }
  void setResetNum(std::optional<int64_t> n) { resetNum_ = n; }
  // The tower boxes taken (GetHBoxNum of the tower record), 0 without one.
  int64_t getGetHBoxNum() const;
  // What a tower fight's result writes (its own model keeps it properly).
  TowerFightRecord& fight() { return fight_; }
  const TowerFightRecord& fight() const { return fight_; }

 protected:
  void onClear() override;

 private:
  bool mcryFixed_ = false;
  std::optional<int64_t> mcryOwner_;
  int mcryHero_ = 0;
  std::optional<nlohmann::json> mcryBlock_;
  std::optional<nlohmann::json> mcryIf_;
  FightStart start_;
  std::optional<int64_t> resetNum_;
  TowerFightRecord fight_;
};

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
inline ServiceRef<ClimbTowerModel> ClimbTowerM{"ClimbTowerM"};  // 24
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
