#include "app/ClientApp.h"

#include "app/common/ContentReload.h"

#include "app/Audio.h"
#include "app/BattleM.h"
#include "app/CoreServices.h"
#include "app/FriendPractice.h"
#include "app/GlobalRegMsgM.h"
#include "app/MenuM.h"
#include "app/MesPushM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/Orvane.h"
#include "app/ScenesM.h"
#include "app/ScreenModels.h"
#include "app/ScreenResources.h"
#include "app/TimeEventM.h"
#include "app/ZAR/ZARPlugins.h"
#include "app/battle/BDefine.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/HttpM.h"
#include "app/common/MyUpdate.h"
#include "app/common/ZARConfig.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/GameModels.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/friend/FriendNetwork.h"
#include "app/models/mail/MailM.h"
#include "app/models/union/UnionM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/models/wushuang/SeriesArenaModel.h"
#include "app/network/BattleNetAdapter.h"
#include "app/network/Reconnect.h"
#include "app/props/TableRegistry.h"
#include "app/props/wordfilteren.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/SceneResourceOps.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/chatPanel/PlayerInfoCard.h"
#include "app/uitab/common/KitConnectionPrompts.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/PanelStandIns.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/common/chat/ChatBanner.h"
#include "app/uitab/login/ObbCheck.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioAccess.h"
#include "platform/Device.h"
#include "platform/PhoneBridge.h"

namespace orv::app {

void registerClientScenes() { MainScene::registerClass(); }

namespace {

// The session's spinner, prompt and sound go to the kit's overlays and the
// sound service.
void wireKitHooks(Network::Hooks& h) {
  h.showSpinner = [](int msgID) { MumPanel::show(msgID); };
  // No id: whatever the spinner was shown for.
  h.hideSpinner = [](std::optional<int> replyID) { MumPanel::hide(replyID); };
  // A reply whose ErrCode could not be read comes without a code: the prompt
  // says the error is unknown.
  h.openErrorPrompt = [](std::optional<int> errCode, std::function<void()> onConfirm) {
    if (errCode) PromptPanel::open(static_cast<int64_t>(*errCode), std::move(onConfirm));
    else PromptPanel::openUnknownError(std::move(onConfirm));
  };
  h.playSound = [](const std::string& file, const MsgOwner* owner) {
    if (Audio) Audio->playSound(file, owner);
  };
}

// What the core services read of the game models, through their hooks:
// each reads the model at the moment it is asked, so it answers its default
// until the models exist.
void wireModelHooks(Orvane& app) {
  if (Audio) Audio->setPlayerIdSource([] { return Player ? Player->getID() : int64_t{0}; });
  app.setPlayerLoadedTest([] { return Player && Player->getData() != nullptr; });
  if (MesPushM) {
    MesPushM->setFirstTimeSource("VIT_FULL", []() -> std::optional<int64_t> {
      if (!Player || !Player->getData() || !Player->getVitM()) return std::nullopt;
      return Player->getVitM()->getCurrVitRefrTotalCD();
    });
    MesPushM->setFirstTimeSource("SKILL_FULL", []() -> std::optional<int64_t> {
      if (!Player || !Player->getData()) return std::nullopt;
      return Player->getSkillLastTime();
    });
  }
  auto& m = MenuM->hooks();
  m.player = []() -> std::optional<PlayerView> {
    if (!Player || !Player->getData()) return std::nullopt;
    return PlayerView{Player->getLvl(), Player->getNickname(), Player->getExp()};
  };
  m.unionId = [] { return UnionM ? UnionM->getPerUnionID() : int64_t{0}; };
  m.stopBattleLoop = [] {
    if (BattleM) BattleM->unscheduleCliRun();
  };
  m.battlePvpType = [] { return BattleM ? BattleM->pvpType : 0; };
  // The router sends a named team of level 1 without experience into the
  // tutorial's first battle. A team that fought it already (its guide is on
  // the record) but earned nothing there is not sent into it again at every
  // login.
  m.startFirstTutorialBattle = [] {
    if (GuideM && GuideM->battleGuideDone(BattleManager::kFirstBattleStage, BattleManager::kFirstBattleSubStage))
      return;
    if (BattleM) BattleM->battleForFirstBGuide();
  };
  m.worldBossOpen = [] { return WorldBossM && WorldBossM->getIsOpen(); };
  m.worldBossOpenLevel = [] { return WorldBossM ? WorldBossM->openLvl() : 0; };
  // The world-boss entry asks for the record; the world-boss screen opens on it.
  m.worldBossRequest = [] {
    if (!WorldBossM) return;
    WorldBossM->setIsOpenWorldBoss(false);
    WorldBossM->network().worldbossReq({std::nullopt, [] {
                                          if (MenuM) MenuM->openWorldBoss();
                                        }});
  };
  m.unionFirstRequest = [] {
    if (UnionM) UnionM->onFirstReq();
  };
  // Every other player's chat text passes the sensitive-word table in force.
  setSensitiveWordFilter([](std::string text) { return props::wordfilteren().replaceSensitiveWord(std::move(text)); });
  ChatSchedulerModel::setNewestScreenSource([]() -> std::optional<std::string> {
    auto top = ScenesM ? ScenesM->getCurCCSUI() : nullptr;
    if (!top) return std::nullopt;
    return top->getName();
  });
  // Lines concerning the player scroll in the banner over any other screen.
  installChatBanner();
  // A private chat started outside the chat screen opens it on its private tab.
  PrivateChats::setChatScreenOpener([](const nlohmann::json& args) {
    if (MenuM) MenuM->clickChat(args);
  });
  // Every screen's player rows open the full player card.
  PanelShowPlayerInfo::setOpener([](const PlayerInfoParams& params) -> std::shared_ptr<engine::Node> {
    return PlayerInfoCard::open(params);
  });
  m.unionReadiness = [] {
    if (!UnionM || UnionM->getIsInited() == UnionModel::kInitedNo) return UnionReadiness::NotAsked;
    return UnionM->getIsInited() == UnionModel::kInitedYes ? UnionReadiness::Ready : UnionReadiness::Asked;
  };
  // The pushed mails go to the mailbox while the main city lives.
  m.registerMail = [](const UIControlPtr& mainCity) {
    if (MailM && mainCity) MailM->receiveFromServer(mainCity.get());
  };
  // The friends screen opens once the friend data arrived.
  m.friendListReady = [] { return friendM && friendM->hasData(); };
  // An accepted friendly challenge opens the line-up of the practice fight;
  // without a line-up screen the practice fight starts at once.
  FriendNetwork::setChallengeLineupOpener([] {
    if (MenuM && MenuM->hasController(menu_entry::Lineup)) MenuM->lineup(LINEUP_TYPE_FRIENDPK);
    else startFriendPractice();
  });
  // A series whose battle data the server rejected ends the game through a
  // box over the current screen.
  SeriesArenaModel::setFatalBox([](const std::string& text, const std::string& button, std::function<void()> onOk) {
    auto box = UIMsg::create(nullptr, std::vector<MsgButton>{{button, std::move(onOk), {}}});
    box->setString(text);
    if (!standin::addToRunningScene(box, GlobalRegMsg::kDisconnectBoxDepth)) exitGame();
  });
  // The router's activity entry opens once the activity table is in, and asks for it again each time.
  m.activityTableReady = [] { return ActivityM && ActivityM->isInitedPropFromSer(); };
  m.requestActivityTable = [] {
    if (ActivityM) ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu);
  };
  m.clearModels = [] {
    if (ModM) {
      ModM->clear();
      return;
    }
    // No models yet: only the clock's timers and the bus's listeners.
    if (TimeEventM) TimeEventM->delAllEvent();
    if (ObjNotificationM) ObjNotificationM->removeAllEventListener();
  };
}

// The session's battle questions; each hook reads the battle manager when
// it is called, so it answers "no battle" until the game models exist. The
// band's requests and wrappers go through the battle-net adapter.
void wireBattleHooks(Network::Hooks& h) {
  h.battleExists = [] { return static_cast<bool>(BattleM); };
  h.battleIsRealTimeDuel = [] { return BattleM && BattleM->pvpType == EPVP_Ladder; };
  h.exitBattleReqId = battle::MSGID_exit_battle_REQ;
  h.playerInBattle = [] { return Player && Player->inBattle; };
  h.playerId = [] { return Player ? Player->getID() : int64_t{0}; };
}

}  // namespace

GameModels& ClientApp::ensureGameModels() {
  if (!models_) models_ = std::make_unique<GameModels>(addScreenModels);
  return *models_;
}

std::unique_ptr<ClientApp> ClientApp::start(engine::Director& director, CQzNetModule& module,
                                            std::vector<std::string>& errors) {
  // A shipped package newer than the last downloaded update makes that update
  // stale; it goes before the tables are read, or they would come from it.
  wipeStaleUpdate(config().BaseVersion);
  for (auto& e : props::validateAllTables()) errors.push_back(e.describe());
  if (!errors.empty()) {  // each fault was logged as its table loaded
    logError("the shipped data tables are broken; the client will not start");
    return nullptr;
  }
  std::unique_ptr<ClientApp> c(new ClientApp(director));
  registerClientScenes();
  c->device_ = std::make_unique<platform::Device>();
  c->phone_ = std::make_unique<platform::PhoneBridge>();
  c->bridge_ = std::make_unique<DeviceBridge>(*c->device_, *c->phone_);
  DeviceBridgeM.install(c->bridge_.get());
  c->bridge_->setDisplaySizeSource([&director] {
    auto s = director.getVisibleSize();
    return std::make_pair(static_cast<double>(s.width), static_cast<double>(s.height));
  });
  auto& exit = c->bridge_->exitHooks();
  exit.channelLayerOn = [] { return ZARConfig::ZARFlag(); };
  exit.channelExit = [] {
    if (auto* channel = ZARConfig::channel()) channel->exit();
  };
  exit.sendExitMessage = [] {
    if (NetworkM) NetworkM->sendExitMsg();
  };
  exit.runAfter = [&director](double seconds, std::function<void()> fn) {
    director.scheduler().scheduleOnce([fn = std::move(fn)](float) { fn(); }, seconds);
  };
  c->services_ = std::make_unique<CoreServices>(module);
  // The menu is one of this object's services, so the factory never outlives it.
  ClientApp* self = c.get();
  MenuM->setController(menu_entry::Login, [self](const Menu::ScreenArgs&) -> UIControllerPtr {
    return std::make_shared<UILoginController>(LoginDeps{[self] { self->ensureGameModels(); }, nullptr, nullptr});
  });
  // First of the frame: an update's content takes force before anything reads it.
  c->pollers_.push_back(director.addFramePoller([] { applyStagedContent(); }));
  c->reloadListener_ = addContentReloadListener([] { purgeUnusedTextures(); });

  auto& ops = SceneResourceOps::current();
  ops.preloadEffect = [](const std::string& f) { Audio->preloadEffect(f); };
  ops.unloadSound = [](const std::string& f) { Audio->unloadSound(f); };
  ops.loadArmatureAsync = [](const std::string& xml, engine::LoadOwner owner, std::function<void()> done) {
    engine::ArmatureDataManager::getInstance().addArmatureFileInfoAsync(xml, std::move(owner),
                                                                        [done](bool) { done(); });
  };
  ops.removeArmature = [](const std::string& xml) {
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(xml);
  };

  wireKitHooks(NetworkM->hooks());
  wireBattleHooks(NetworkM->hooks());
  c->battleNet_ = std::make_unique<BattleNetAdapter>(
      []() -> battle::BSBattle* { return BattleM ? &BattleM->session() : nullptr; },
      [](int msgId, const battle::BattleMsgHandler& handler) {
        // The open battle screen keeps a copy for playing logs back.
        if (!BattleM) return;
        if (auto screen = std::dynamic_pointer_cast<UIBattleController>(BattleM->screen()))
          screen->mapHandlers4Replay[msgId] = handler;
      });
  c->battleNet_->attach(NetworkM->hooks());
  UIBattleController::ladderEnvelopeSink() = [adapter = c->battleNet_.get()](const MsgData& envelope) {
    adapter->dealLadderEnvelope(envelope);
  };

  // The HTTP client is no core service; it comes right after them.
  c->http_ = std::make_unique<Http>();
  HttpM.install(c->http_.get());
  c->pollers_.push_back(director.addFramePoller([] {
    if (HttpM) HttpM->poll();
  }));
  c->update_ = std::make_unique<MyUpdate>();
  UpdateM.install(c->update_.get());
  c->reconnect_ = std::make_unique<Reconnect>(std::make_unique<KitConnectionPrompts>());
  Reconnect* reconnect = c->reconnect_.get();
  NetworkM->hooks().onConnectionEvent = [reconnect](const Network::ConnectionEvent& e) {
    reconnect->onConnectionEvent(e);
  };
  NetworkM->hooks().reEnterGS = [reconnect] { reconnect->reEnterGS(); };

  c->pollers_.push_back(director.addFramePoller([] {
    if (NetworkM) NetworkM->poll();
  }));
  // A headless run's clock steps by whole frames; while the game server owes
  // an answer, its frames last as long as real ones.
  director.setPeerWait([](double seconds) {
    if (NetworkM) NetworkM->waitForPeer(seconds);
  });
  c->pollers_.push_back(engine::attachAudioToDirector(director));

  // The channel layer: the phone's global hooks exist whether it is on or
  // not; the plug-in is chosen once the services it talks to are up.
  registerChannelPlugins();
  defineGlobalHooks(*c->phone_);
  defineObbCallbacks(*c->phone_);
  director.setBackKeyHandler([] { javaCallLua4BackKey(); });
  ZARConfig::load();

  c->app_ = std::make_unique<Orvane>();
  Orvane* app = c->app_.get();
  wireModelHooks(*app);
  director.setLifecycleHandlers([app] { app->onEnterBackground(); }, [app] { app->onEnterForeground(); });
  app->run();
  return c;
}

ClientApp::ClientApp(engine::Director& director) : director_(director) {}

ClientApp::~ClientApp() {
  director_.setLifecycleHandlers(nullptr, nullptr);
  director_.setBackKeyHandler(nullptr);
  director_.setPeerWait(nullptr);
  removeContentReloadListener(reloadListener_);
  ZARConfig::install(nullptr);
  PanelShowPlayerInfo::setOpener(nullptr);
  resetUiKitState();
  DeviceBridgeM.uninstall(bridge_.get());
  for (auto id : pollers_) director_.removeFramePoller(id);
  auto& ops = SceneResourceOps::current();
  ops = SceneResourceOps{};
  app_.reset();
  if (NetworkM) {
    // Nothing the session delivers from here on may reach what goes below.
    NetworkM->hooks().onConnectionEvent = nullptr;
    NetworkM->hooks().reEnterGS = nullptr;
    NetworkM->hooks().battleExists = nullptr;
    NetworkM->hooks().battleIsRealTimeDuel = nullptr;
    NetworkM->hooks().battleDealReq = nullptr;
    NetworkM->hooks().battleRegisterCommand = nullptr;
    NetworkM->hooks().playerInBattle = nullptr;
    NetworkM->hooks().playerId = nullptr;
  }
  models_.reset();
  UIBattleController::ladderEnvelopeSink() = nullptr;
  battleNet_.reset();
  reconnect_.reset();
  if (update_) UpdateM.uninstall(update_.get());
  update_.reset();
  if (http_) HttpM.uninstall(http_.get());
  http_.reset();
  services_.reset();
}

}  // namespace orv::app
