/*
 * Ties the main city to the global models. The entry methods register message handlers under the
 * city's wrapper, add keyed bus listeners, send requests and start helpers that are made on first
 * use and then kept. Afterwards replies and pushes flow into the models, and serviceTick drives
 * those that depend on time. The service timer and the two one-shots share timerGeneration_, which
 * tells unscheduleAll whether their ids belong to the current scheduler. stop() cancels the
 * timers, removes the bus listeners and finally resets alive_, on which the guarded callbacks
 * depend.
 */
#include "app/uitab/maincity/services/MainCityServices.h"

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/models/ChatScheduler.h"
#include "app/models/ModDataHandlers.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/achieve/AchievementForPower.h"
#include "app/models/achieve/achieveM.h"
#include "app/models/activity/ActivityHeroCard.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/altar/AltarM.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/models/blackShop/BlackShopM.h"
#include "app/models/evil/EvilM.h"
#include "app/models/mine/MineM.h"
#include "app/models/privateShop/PriShopReplies.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/task/TaskM.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/models/union/UnionM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/network/MsgID.h"
#include "app/props/goodsprop.h"
#include "app/uitab/common/FloatInfoBar.h"
#include "app/uitab/maincity/CrossDayCheck.h"
#include "app/uitab/maincity/MainCityEvil.h"
#include "app/uitab/maincity/MainCityMailLoad.h"
#include "app/uitab/maincity/MainCitySweep.h"
#include "app/uitab/maincity/services/MainCityInvitation.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr std::size_t kMaxWarehouseGoods = UnionGoodModel::kMaxGoods;

void postAltarMarker() {
  if (ObjNotificationM) ObjNotificationM->postEvent(ALTAR_CAN_CALL, EventData{{"marker", true}});
}

// The altar's marker: a free coin summon ready (and some left today), else
// a free diamond summon ready. The tick never hides it.
void altarStep() {
  if (!altarM || !altarM->hasRecord()) return;
  // Both conditions are needed. With a MaxCoinFreeBuyNum of 5, say, a cnFreeNum of 5 means none is
  // left today even at cooldown 0, and the diamond summon decides.
  if (altarM->data().cnFreeNum < altarM->prop().MaxCoinFreeBuyNum && altarM->getCnFreeCD() == 0) {
    postAltarMarker();
    return;
  }
  if (altarM->getGdFreeCD() == 0) postAltarMarker();
}

}  // namespace

MainCityServices::MainCityServices(std::weak_ptr<UIControl> city) : city_(std::move(city)) {}

MainCityServices::~MainCityServices() { stop(); }

void MainCityServices::setHooks(Hooks hooks) {
  hooks_ = std::move(hooks);
  // The check may already exist with an older hook, so it is given the new one. When the hooks are
  // set first, startCrossDayTimer passes the hook on instead.
  if (crossDay_) crossDay_->setPassTodayHook(hooks_.passToday);
}

void MainCityServices::askBlacklist() {
  if (auto city = city_.lock(); city && BlackLstM) BlackLstM->callToServerForAll(nullptr, city.get());
}

void MainCityServices::registerActivities() {
  if (auto city = city_.lock(); city && ActivityM) ActivityM->addNetWorkListener(city.get());
}

void MainCityServices::startMail() {
  // Made once: a repeated call starts the same loader again and does not replace it.
  if (!mail_) mail_ = std::make_unique<MainCityMailLoad>(city_);
  // The foreground's return asks again through listenForeground.
  mail_->start(false);
}

void MainCityServices::listenForeground() {
  if (!ObjNotificationM) return;
  // Tells stop() that there are keyed listeners to remove.
  keyedListeners_ = true;
  ObjNotificationM->addEventListener(
      APP_ENTER_FOREGROUND_EVENT, guarded(alive_, [this](EventData*) { onForeground(); }), ListenerKey(kListenerKey));
}

void MainCityServices::onForeground() {
  if (mail_) mail_->request();
  auto city = city_.lock();
  if (city && NetworkM && priShopM && priShopM->isOpen()) {
    // Registered before the request goes out, so that the reply finds its handler. This runs on
    // each return to the foreground; the registry keeps one handler per message, so they do not
    // pile up.
    NetworkM->registerMsg(
        MsgID::msgid_P_GET_GDPLAYERIF_ACK,
        [](int32_t, uint32_t, int32_t, MsgData& body) { shopReplies::applyGuardQuery(body); }, city.get());
    NetworkM->sendMsg(MsgID::msgid_P_GET_GDPLAYERIF_REQ, MsgData{{"Ext", 0}}, false);
  }
  if (EvilM) EvilM->sendmsg(false);
}

void MainCityServices::registerModelPushes() {
  auto city = city_.lock();
  if (!city) return;
  if (TaskM) TaskM->setListenNetWork(city.get());
  if (priShopM) priShopM->setListenNetWork(city.get());
}

void MainCityServices::startSweep() {
  if (!sweep_) sweep_ = std::make_unique<MainCitySweep>(city_);
  sweep_->listenButtons();
  sweep_->start();
}

void MainCityServices::registerModData() {
  auto city = city_.lock();
  if (!city || !NetworkM) return;
  // The handler captures nothing and reaches its target through modDataHandlers(), so it needs no
  // guard on alive_.
  NetworkM->registerMsg(
      MsgID::msgid_P_MODDATA_NTF, [](int32_t, uint32_t, int32_t, MsgData& body) { modDataHandlers().dispatch(body); },
      city.get());
}

void MainCityServices::registerMines() {
  if (auto city = city_.lock(); city && mineM) mineM->setListenNetWork(city.get());
}

void MainCityServices::serviceTick() {
  // The world boss's window, the merchant's stay and the mines (assist
  // invitations, finished mines, energy) follow the server clock.
  if (WorldBossM) WorldBossM->checkOpenTime();
  // Comes after checkOpenTime, so that the hook is given the status as this tick's check left it.
  if (WorldBossM && hooks_.worldBossTime) hooks_.worldBossTime(WorldBossM->getWorldBossStatus());
  if (priShopM) priShopM->onLoopByOneSecond();
  if (mineM) mineM->checkMineTime();
  if (UnionM) UnionM->checkIsOpenVote();
  if (ActivityM) {
    const auto& objs = ActivityM->actObjArr();
    // The activity may be absent from the table, and the cast gives null for an empty entry or one
    // of another class; both are passed over.
    if (auto it = objs.find(luaDefine::ACT_Extract_Hero); it != objs.end())
      if (auto* card = dynamic_cast<ActivityObjHeroCard*>(it->second.get())) card->checkTime();
  }
  altarStep();
}

void MainCityServices::registerInvitations() {
  // Kept across calls, so a waiting invitation and the queue of unacknowledged answers survive a
  // second registration.
  if (!invitation_) invitation_ = std::make_unique<MainCityInvitation>(city_);
  invitation_->start();
}

void MainCityServices::registerAchievement() {
  auto city = city_.lock();
  if (!city || !NetworkM) return;
  NetworkM->registerMsg(
      MsgID::msgid_P_NEW_ACHIEVE_NTF,
      [](int32_t, uint32_t, int32_t, MsgData& body) {
        if (AchieveM) AchieveM->NTFData(body);
      },
      city.get());
}

void MainCityServices::checkArenaPower() {
  // Built on the first check and then reused, so the checks on later resumes work on the same
  // tracker that ChatScheduler was given.
  if (!powerTracker_) {
    powerTracker_ = std::make_shared<AchievementForPower>();
    if (ChatScheduler) ChatScheduler->setArenaPowerTracker(powerTracker_);
  }
  powerTracker_->doCheckPowers();
}

void MainCityServices::listenBlackShop() {
  if (auto city = city_.lock(); city && BlackShopM) BlackShopM->listenTempOpen(city.get());
}

void MainCityServices::startEvil() {
  if (!evil_) evil_ = std::make_unique<MainCityEvil>(city_);
  evil_->start(false);
}

void MainCityServices::startLevelWatch() {
  // The level at entry is the baseline, so an update that brings the same level triggers no check.
  // Without a Player it stays empty, and the first update that finds one counts as a change.
  level_ = Player ? std::optional<int>(Player->getLvl()) : std::nullopt;
  if (!ObjNotificationM) return;
  keyedListeners_ = true;
  ObjNotificationM->addEventListener(PLAYER_DATA_UPDATE, guarded(alive_, [this](EventData*) { onPlayerData(); }),
                                     ListenerKey(kListenerKey));
}

void MainCityServices::onPlayerData() {
  if (!Player) return;
  const int lvl = Player->getLvl();
  // After a jump from 10 to 13, which checks once, a further update at 13 ends here. An empty
  // level_ passes through.
  if (level_ && *level_ == lvl) return;
  // One check for the new level, however many levels the update jumped.
  level_ = lvl;
  if (TaskM) TaskM->checkLiveOpen();
}

void MainCityServices::registerUnionWarehouse() {
  auto city = city_.lock();
  if (!city || !NetworkM) return;
  // Taken whatever its ErrCode, without a prompt.
  NetworkM->registerMsg(
      MsgID::msgid_P_UGOODS_CHANGE_NTF,
      [](int32_t, uint32_t, int32_t, MsgData& body) {
        if (!UnionGoodM || !body.is_object()) return;
        ServerFieldReader r("union warehouse push");
        const nlohmann::json* list = r.list(body, "GoodsLst", kMaxWarehouseGoods);
        r.logFaults();
        // Without a list the reader accepts, the warehouse keeps the goods it has.
        if (list) UnionGoodM->updateGoodLst(*list);
      },
      city.get(), true);
}

void MainCityServices::startServiceTimer() {
  auto* s = engine::Scheduler::current();
  // A nonzero id means the timer already runs; a second one would tick the models twice a second,
  // and the first one's id would be lost to stop().
  if (!s || serviceTimer_) return;
  serviceTimer_ = s->schedule(guarded(alive_, [this](float) { serviceTick(); }), kTickSecs);
  // Stored along with the id, which is valid only on the scheduler that issued it.
  timerGeneration_ = s->generation();
}

void MainCityServices::listenFloatBar() {
  if (!ObjNotificationM) return;
  keyedListeners_ = true;
  // Neither listener below uses this object, so neither is guarded; stop() removes them by key.
  ObjNotificationM->addEventListener(
      PLAYER_ADD_ENC,
      [](EventData* gain) {
        if (!gain || !gain->is_object()) return;
        ServerFieldReader r("gain notice");
        auto kind = r.whole(*gain, "ERK_ID", 1, INT32_MAX);
        auto num = r.number(*gain, "addedNum", -1e15, 1e15);
        // The kind is required, while a missing amount shows as 0 and an unknown name leaves the
        // record without one.
        if (!kind.present()) return;
        auto name = ERK_CN_NAME(static_cast<int>(*kind.value));
        GainRecord record{static_cast<int>(*kind.value), 0,
                          name ? std::optional<std::string>(std::string(*name)) : std::nullopt};
        if (auto bar = FloatInfoBar::getInstance()) {
          bar->addBar2(record, num.valueOr(0));
          bar->play();
        }
      },
      ListenerKey(kListenerKey));
  ObjNotificationM->addEventListener(
      SHOW_ADD_GOODS,
      [](EventData* gain) {
        if (!gain || !gain->is_object()) return;
        ServerFieldReader r("goods gain notice");
        auto goods = r.whole(*gain, "goodID", 1, INT32_MAX);
        auto num = r.number(*gain, "addedNum", -1e15, 1e15);
        if (!goods.present()) return;
        const props::GoodsRow* row = props::goodsprop().getProp(static_cast<int>(*goods.value));
        // Here the kind is fixed to ERK_Item and the second member carries the goods id, which is
        // 0 in the listener above. Goods without a table row are still shown, only without a name.
        GainRecord record{ERK_Item, *goods.value, row ? std::optional<std::string>(row->Name.pick()) : std::nullopt};
        if (auto bar = FloatInfoBar::getInstance()) {
          bar->addBar2(record, num.valueOr(0));
          bar->play();
        }
      },
      ListenerKey(kListenerKey));
}

void MainCityServices::requestActivityTable() {
  auto* s = engine::Scheduler::current();
  if (!s) return;
  oneShots_[0] = s->scheduleOnce(guarded(alive_,
                                         [this](float) {
                                           // The one-shot has fired, so its id is forgotten before
                                           // the request runs; unscheduleAll must not cancel a
                                           // timer that is over.
                                           oneShots_[0] = 0;
                                           if (ActivityM) ActivityM->doGetActPropFromSer(ActivityModel::kFetchInit);
                                         }),
                                 0);
  timerGeneration_ = s->generation();
}

void MainCityServices::reloadUnionLater() {
  auto* s = engine::Scheduler::current();
  if (!s) return;
  // Has its own slot, because it can be pending at the same time as the activity request in slot
  // 0.
  oneShots_[1] = s->scheduleOnce(guarded(alive_,
                                         [this](float) {
                                           oneShots_[1] = 0;
                                           if (UnionM) UnionM->onFirstReq();
                                         }),
                                 kUnionReloadSecs);
  timerGeneration_ = s->generation();
}

void MainCityServices::startCrossDayTimer() {
  if (!crossDay_) crossDay_ = std::make_unique<CrossDayCheck>(city_);
  crossDay_->setPassTodayHook(hooks_.passToday);
  crossDay_->start();
}

void MainCityServices::askWorldBoss() {
  if (WorldBossM && WorldBossM->getIsOpen()) WorldBossM->network().worldbossReq({false, [] {}});
}

// Ids are cancelled only on the scheduler that issued them: an id 7 from generation 1 could be
// somebody else's timer in generation 2. They are zeroed in either case, so serviceTimerRunning()
// is false afterwards.
void MainCityServices::unscheduleAll() {
  auto* s = engine::Scheduler::current();
  const bool same = s && s->generation() == timerGeneration_;
  for (engine::TimerId* id : {&serviceTimer_, &oneShots_[0], &oneShots_[1]}) {
    if (*id && same) s->unschedule(*id);
    *id = 0;
  }
}

// The destructor calls this as well, so it must bear running twice: by then the ids are zero and
// keyedListeners_ is false. Helpers that were never made are skipped.
void MainCityServices::stop() {
  unscheduleAll();
  if (crossDay_) crossDay_->stop();
  if (evil_) evil_->stop();
  if (invitation_) invitation_->close();
  if (keyedListeners_ && ObjNotificationM) {
    // Must name every event that is listened to under kListenerKey; one left out would stay on the
    // bus after the city exits. One flag covers all four, so some may have no listener yet.
    for (std::string_view event : {APP_ENTER_FOREGROUND_EVENT, PLAYER_DATA_UPDATE, PLAYER_ADD_ENC, SHOW_ADD_GOODS})
      ObjNotificationM->removeEventListener(event, ListenerKey(kListenerKey));
  }
  keyedListeners_ = false;
  // Whatever is still queued for the services finds them gone.
  alive_.reset();
}

}  // namespace orv::app
