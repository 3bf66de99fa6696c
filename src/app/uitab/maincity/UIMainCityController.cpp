#include "app/uitab/maincity/UIMainCityController.h"

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ZARConfig.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/NetworkM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/ModDataHandlers.h"
#include "app/models/achieve/achieveM.h"
#include "app/models/activity/ActivityM.h"
#include "app/network/MsgID.h"
#include "app/ObjNotificationM.h"
#include "app/common/EventNames.h"
#include "app/models/task/TaskM.h"
#include "app/models/Player.h"
#include "app/uitab/maincity/playerNickname.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/MenuButtons.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Text.h"

namespace orv::app {

namespace {
constexpr const char* kTaskListenerKey = "UIMainCityController.tasks";
}  // namespace

void UIMainCityController::onEnter() {
  ChannelPlugin* channel = ZARConfig::channel();
  if (channel) channel->showTextAd();
  // A player who has never been named is asked for a name first.
  if (Player && Player->getData() && Player->getNickname().empty())
    if (auto uic = uiCPtr(); uic && uic->getLayer())
      uic->getLayer()->addChild(playerNickname::create(Player->getNickname(), uic), playerNickname::kCityZ);
  screenGlobals().MaincityUIC = uiCPtr();
  if (auto* layout = uiWidget()) {
    bindMenuButtons(*layout);
    // The layout carries the Chinese name; the build's language decides.
    if (auto* keep = dynamic_cast<engine::ui::Text*>(layout->seekByName("keepName")))
      keep->setString(getLangTxt("主城"));
  }
  // The chat restarts before the bars make the city's ticker, its number 1.
  chat_ = std::make_unique<MainCityChat>(uiCPtr());
  chat_->start();
  if (auto* layout = uiWidget()) chat_->mountMarquee(*layout);
  syncLoadResMenuChat(*this, true, MenuBarOptions{false, true}, true, [](UIController& screen) {
    auto* city = dynamic_cast<UIMainCityController*>(&screen);
    if (!city) return;
    if (MenuM)
      if (auto bar = screen.uiResMenu.lock()) MenuM->canHideUI.push_back(bar->controllerPtr());
    city->loaded_ = true;
    screenGlobals().LoadComplete = true;
  });
  if (channel) {
    if (auto uic = uiCPtr(); uic && uic->getLayer()) channel->initSDKMainCityUI(*uic->getLayer());
    channel->onEnterMaincity();
  }
  crossDay_ = std::make_unique<CrossDayCheck>(uiCPtr());
  crossDay_->start();
  mailLoad_ = std::make_unique<MainCityMailLoad>(uiCPtr());
  mailLoad_->start();
  sweep_ = std::make_unique<MainCitySweep>(uiCPtr());
  sweep_->start();

  // The arena-power tracker, checked now and at every resume, which the
  // chat poll reads; the new-achievement broadcast goes to the achievements.
  powerTracker_ = std::make_shared<AchievementForPower>();
  powerTracker_->doCheckPowers();
  if (ChatScheduler) ChatScheduler->setArenaPowerTracker(powerTracker_);
  if (auto city = uiCPtr(); city && NetworkM)
    NetworkM->registerMsg(MsgID::msgid_P_NEW_ACHIEVE_NTF, [](int32_t, uint32_t, int32_t, MsgData& body) {
      if (AchieveM) AchieveM->NTFData(body);
    }, city.get());
  // Features opening during play push their models' records.
  if (auto city = uiCPtr(); city && NetworkM)
    NetworkM->registerMsg(MsgID::msgid_P_MODDATA_NTF, [](int32_t, uint32_t, int32_t, MsgData& body) {
      modDataHandlers().dispatch(body);
    }, city.get());
  // The tasks: their change push lives as long as the city, and a level-up
  // may open a liveness box.
  if (TaskM) TaskM->setListenNetWork(uiC());
  if (ObjNotificationM && uiWidget())
    ObjNotificationM->addEventListener(
        PLAYER_LEVEL_UP,
        [] {
          if (TaskM) TaskM->checkLiveOpen();
        },
        ListenerKey(kTaskListenerKey), uiWidget());
  // The world boss's status and record.
  worldBoss_ = std::make_unique<MainCityWorldBoss>();
  worldBoss_->start();
  // The mines' handlers and their once-a-second tick.
  mines_ = std::make_unique<MainCityMines>();
  mines_->start(uiC());
  // The mystery shop's pushes and its stay countdown.
  shop_ = std::make_unique<MainCityShop>();
  shop_->start(uiC(), uiWidget());
  // The activity handlers live as long as the city; the table comes one
  // frame after it is built.
  if (auto city = uiCPtr(); city && ActivityM) ActivityM->addNetWorkListener(city.get());
  if (auto* root = uiWidget()) {
    root->runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([] {
      if (ActivityM) ActivityM->doGetActPropFromSer(ActivityModel::kFetchInit);
    })));
  }
  // The demon invasion's handlers, list and countdown.
  evil_ = std::make_unique<MainCityEvil>(uiCPtr());
  evil_->start();
}

void UIMainCityController::onResume() {
  if (powerTracker_) powerTracker_->doCheckPowers();
  // Back on top: lines concerning the player reach the city's own marquee again.
  if (ChatScheduler) ChatScheduler->clearTopScrollFontPanel();
}

// The wrapper has dropped the day-change reply's registration already.
void UIMainCityController::onExit() {
  if (ObjNotificationM) ObjNotificationM->removeEventListener(PLAYER_LEVEL_UP, ListenerKey(kTaskListenerKey));
  crossDay_.reset();
  chat_.reset();
  mailLoad_.reset();
  powerTracker_.reset();
  sweep_.reset();
  worldBoss_.reset();
  mines_.reset();
  evil_.reset();
  shop_.reset();
}

void UIMainCityController::playMusic() {
  auto screen = screenGlobals().MaincityUIC.lock();
  if (!Audio || !screen) return;
  std::weak_ptr<UIController> self = weak_from_this();
  Audio->playMusic(
      kMusic, screen.get(), true,
      [self] {
        if (auto c = self.lock()) c->playMusic();
      },
      kMusicVolume);
}

}  // namespace orv::app
