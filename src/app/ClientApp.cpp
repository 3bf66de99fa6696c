#include "app/ClientApp.h"

#include "app/Audio.h"
#include "app/CoreServices.h"
#include "app/NetworkM.h"
#include "app/Orvane.h"
#include "app/common/MyUpdate.h"
#include "app/config/BuildConfig.h"
#include "app/props/TableRegistry.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/SceneResourceOps.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/common/UiKitState.h"
#include "app/ZAR/ZARConfig.h"
#include "platform/Device.h"
#include "platform/PhoneBridge.h"
#include "engine/actions/Actions.h"
#include "base/Log.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioAccess.h"

namespace orv::app {

void registerClientScenes() { MainScene::registerClass(); }

namespace {

// The session's spinner, prompt and sound go to the kit's overlays and the
// sound service.
void wireKitHooks(Network::Hooks& h) {
  h.showSpinner = [](int msgID) { MumPanel::show(msgID); };
  h.hideSpinner = [](int msgID) { MumPanel::hide(msgID); };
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

}  // namespace

std::unique_ptr<ClientApp> ClientApp::start(engine::Director& director, CQzNetModule& module,
                                            std::vector<std::string>& errors) {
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
  exit.sendExitMessage = [] {
    if (NetworkM) NetworkM->sendExitMsg();
  };
  exit.runAfter = [&director](double seconds, std::function<void()> fn) {
    director.scheduler().scheduleOnce([fn = std::move(fn)](float) { fn(); }, seconds);
  };
  c->services_ = std::make_unique<CoreServices>(module);
  // A shipped package newer than the last downloaded update makes that update stale.
  wipeStaleUpdate(config().BaseVersion);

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

  c->pollers_.push_back(director.addFramePoller([] {
    if (NetworkM) NetworkM->poll();
  }));
  c->pollers_.push_back(engine::attachAudioToDirector(director));

  c->app_ = std::make_unique<Orvane>();
  Orvane* app = c->app_.get();
  director.setLifecycleHandlers([app] { app->onEnterBackground(); }, [app] { app->onEnterForeground(); });
  app->run();
  return c;
}

ClientApp::ClientApp(engine::Director& director) : director_(director) {}

ClientApp::~ClientApp() {
  director_.setLifecycleHandlers(nullptr, nullptr);
  resetUiKitState();
  DeviceBridgeM.uninstall(bridge_.get());
  for (auto id : pollers_) director_.removeFramePoller(id);
  auto& ops = SceneResourceOps::current();
  ops = SceneResourceOps{};
  app_.reset();
  services_.reset();
}

}  // namespace orv::app
