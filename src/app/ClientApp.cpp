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
#include "base/Log.h"
#include "engine/audio/AudioAccess.h"

namespace orv::app {

void registerClientScenes() { MainScene::registerClass(); }

std::unique_ptr<ClientApp> ClientApp::start(engine::Director& director, CQzNetModule& module,
                                            std::vector<std::string>& errors) {
  for (auto& e : props::validateAllTables()) errors.push_back(e.describe());
  if (!errors.empty()) {
    for (auto& e : errors) logError("data table fault: %s", e.c_str());
    logError("the shipped data tables are broken; the client will not start");
    return nullptr;
  }
  std::unique_ptr<ClientApp> c(new ClientApp(director));
  registerClientScenes();
  c->services_ = std::make_unique<CoreServices>(module);
  // A shipped package newer than the last downloaded update makes that update stale.
  wipeStaleUpdate(config().BaseVersion);

  auto& ops = SceneResourceOps::current();
  ops.preloadEffect = [](const std::string& f) { Audio->preloadEffect(f); };
  ops.unloadSound = [](const std::string& f) { Audio->unloadSound(f); };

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
  for (auto id : pollers_) director_.removeFramePoller(id);
  auto& ops = SceneResourceOps::current();
  ops.preloadEffect = nullptr;
  ops.unloadSound = nullptr;
  app_.reset();
  services_.reset();
}

}  // namespace orv::app
