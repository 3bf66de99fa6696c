/*
 * Builds the game models as one block and makes them reachable through their global names. The
 * constructor first allocates the Store, which creates the model objects, then lets the caller add
 * its screen models, installs the names in a fixed order and finally connects the hero code to the
 * player, the roster and the price tables. Each name installed also leaves an uninstall step in a
 * shared list, and the destructor runs that list backwards while the objects still exist.
 */
#include "app/models/GameModels.h"

#include "app/BattleM.h"
#include "app/ScreenGlobals.h"
#include "app/common/LuaDefine.h"
#include "app/models/BagM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/DyStatM.h"
#include "app/models/EnemyM.h"
#include "app/models/FmtM.h"
#include "app/models/HeroLineupMaxNum.h"
#include "app/models/HeroLinks.h"
#include "app/models/HeroM.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/RelaM.h"
#include "app/models/achieve/achieveM.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/altar/AltarM.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/models/blackShop/BlackShopM.h"
#include "app/models/chat/ChatRecord.h"
#include "app/models/chat/PrivateChatRecord.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/cost/CostM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/evil/EvilM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/instance/InsM.h"
#include "app/models/ladder/ladderM.h"
#include "app/models/mail/MailM.h"
#include "app/models/mine/MineM.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/rank/RankM.h"
#include "app/models/sign/SignM.h"
#include "app/models/sky/skyM.h"
#include "app/models/talentM.h"
#include "app/models/task/TaskM.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/models/union/UnionM.h"
#include "app/models/vip/VipM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/props/strensubitemprop.h"
#include "base/Log.h"
#include "base/ServiceRef.h"

namespace orv::app {

// The global names point straight at these members, so the Store is made once on the heap and its
// members must not be moved or replaced while the names are installed. They are destroyed in
// reverse order of declaration.
struct GameModels::Store {
  PlayerRecord player;
  Formations fmt;
  CampaignModel ins;
  HeroRoster heroes;
  CostModel cost;
  Bag bag;
  TaskModel task;
  Rela rela;
  PrivateShopModel priShop;
  MineModel mine;
  ModelLifecycle mod;
  Mailbox mail;
  AchieveModel achieve;
  TalentModel talent;
  AltarModel altar;
  ArenaModel arena;
  LadderModel ladder;
  VipModel vip;
  SignModel sign;
  FriendModel friends;
  BattleManager battle;
  ChatSchedulerModel chat;
  ClimbTowerModel tower;
  EscortModel escort;
  ActivityModel activity;
  RankModel rank;
  UnionModel unionModel;
  EvilModel evil;
  OnlineBagModel onlineBag;
  UnionGoodModel unionGood;
  WorldBossModel worldBoss;
  PeerlessArenaModel wushuang;
  SkyArenaModel sky;
  ModuleFlags dyStat;
  EnemyStore enemy;
  PrivateChatRecordModel privateChat;
  ChatRecordModel chatRecord;
  BlackShopModel blackShop;
  BlackListModel blackList;
  HeroLineupMaxNum lineupSizes;
  std::unique_ptr<ScopedHeroLinks> links;
};

namespace {

// The uninstall step captures ref and object by reference, so both must still exist when the
// destructor runs it. The name goes into the list before the log line, so the first model is
// logged as number 1.
template <typename T>
void install(ServiceRef<T>& ref, T& object, std::vector<std::string>& order,
             std::vector<std::function<void()>>& teardown) {
  ref.install(&object);
  teardown.push_back([&ref, &object] { ref.uninstall(&object); });
  order.emplace_back(ref.name());
  logInfo("game model %zu %s created", order.size(), ref.name());
}

}  // namespace

GameModels::GameModels(const ScreenModels& screenModels) : store_(std::make_unique<Store>()) {
  Store& s = *store_;
  auto add = [this](auto& ref, auto& object) { install(ref, object, order_, teardown_); };
  // Runs before the first add, so the adopted screen models stand first in creationOrder and are
  // uninstalled last.
  if (screenModels) screenModels(*this);
  add(Player, s.player);
  add(FmtM, s.fmt);
  add(InsM, s.ins);
  add(HeroM, s.heroes);
  add(CostM, s.cost);
  add(BagM, s.bag);
  add(TaskM, s.task);
  add(RelaM, s.rela);
  add(priShopM, s.priShop);
  add(mineM, s.mine);
  add(ModM, s.mod);
  add(MailM, s.mail);
  add(AchieveM, s.achieve);
  add(talentM, s.talent);
  add(altarM, s.altar);
  add(arenaM, s.arena);
  add(ladderM, s.ladder);
  add(vipM, s.vip);
  add(signM, s.sign);
  add(friendM, s.friends);
  add(BattleM, s.battle);
  add(ChatScheduler, s.chat);
  add(ClimbTowerM, s.tower);
  add(EscortM, s.escort);
  add(ActivityM, s.activity);
  add(RankM, s.rank);
  add(UnionM, s.unionModel);
  add(EvilM, s.evil);
  add(OnlineBagM, s.onlineBag);
  add(UnionGoodM, s.unionGood);
  add(WorldBossM, s.worldBoss);
  add(wushuangM, s.wushuang);
  add(skyM, s.sky);
  add(DyStatM, s.dyStat);
  add(EnemyM, s.enemy);
  add(PrivateChatRecordM, s.privateChat);
  add(chatRecordM, s.chatRecord);
  // Not in the list above, but the fan-out hands it a section.
  add(BlackShopM, s.blackShop);
  // The blacklist is a module of its own, not one of the numbered models.
  BlackLstM.install(&s.blackList);
  // Installed by hand and not through add, so the name gets its uninstall step but no place in
  // creationOrder and no log line here. The two installations below do the same.
  teardown_.push_back([&s] { BlackLstM.uninstall(&s.blackList); });
  // The line-up sizes remember the group last asked for, so they are one object too.
  heroLineupMaxNumProp.install(&s.lineupSizes);
  teardown_.push_back([&s] { heroLineupMaxNumProp.uninstall(&s.lineupSizes); });
  // The soul branch works on the mystery shop's own record.
  chipShopM.install(&s.priShop.chip());
  teardown_.push_back([&s] { chipShopM.uninstall(&s.priShop.chip()); });
  // The union's group-buy total belongs to the run of the union group buy
  // that the activity table holds now; one of an earlier run reads 0.
  s.unionModel.groupBuyStartTime = []() -> std::optional<int64_t> {
    // The activity is looked up at each call and not kept, so a changed activity table is seen at
    // the next call. Without the activity model, the activity or its first row, the answer is no
    // start time.
    const ActivityObjBase* obj =
        ActivityM ? ActivityM->getDataObjByActivityType(luaDefine::ACT_Groupbuy_Union) : nullptr;
    const ActivityDataRow* first = obj ? obj->firstDataObj() : nullptr;
    if (!first) return std::nullopt;
    return first->StartTime;
  };

  // The hero records reach the player and the roster through these links.
  HeroLinks links;
  // Level 1 is the answer while no player is installed.
  links.playerLevel = [] { return Player ? Player->getLvl() : 1; };
  links.setPlayerCoin = [](int64_t coin, bool notify) {
    if (Player) Player->setCoin(coin, notify);
  };
  links.ownHero = [](int heroId) { return HeroM ? HeroM->getHeroById(heroId) : nullptr; };
  links.useNewGoods = [] { return HeroM && HeroM->useNewGoods(); };
  links.mainCityOpen = [] { return !screenGlobals().MaincityUIC.expired(); };
  // Strengthening refunds come from the strengthening table, unless a test
  // installed its own prices before the models.
  links.strenSubItems = heroLinks().strenSubItems;
  // heroLinks() has to be read before the new links are put in place below, while it still gives
  // the earlier ones. Each price function is checked by itself, so one may come from a test and
  // the other from the table.
  if (!links.strenSubItems)
    links.strenSubItems = [](int itemId, int level) { return props::strensubitemprop().getStrenSubItems(itemId, level); };
  links.strenBackCoin = heroLinks().strenBackCoin;
  if (!links.strenBackCoin)
    links.strenBackCoin = [](int itemId, int level) { return props::strensubitemprop().getBackToPlayerCoin(itemId, level); };
  s.links = std::make_unique<ScopedHeroLinks>(std::move(links));
}

GameModels::~GameModels() {
  // Level-up panels and timers of the record go before the record.
  store_->player.clear();
  store_->links.reset();
  // Backwards, so the name installed first goes last. Once the body ends, the members are
  // destroyed in reverse order of declaration, adopted_ first and store_ last, so the names have
  // let go of the objects before these are destroyed.
  for (auto it = teardown_.rbegin(); it != teardown_.rend(); ++it) (*it)();
}

}  // namespace orv::app
