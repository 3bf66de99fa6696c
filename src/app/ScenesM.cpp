#include "app/ScenesM.h"

#include "app/scenes/LoadingScene.h"
#include "base/Log.h"
#include "engine/core/Director.h"

namespace orv::app {

void Scenes::init() {
  uiID_ = 0;
  nameFS_ = kNameSeparator;
}

void Scenes::enterScene(const std::string& sceneName) {
  auto* d = engine::Director::current();
  if (!d) {
    logError("ScenesM.enterScene(%s): no director", sceneName.c_str());
    return;
  }
  auto loader = engine::make<LoadingScene>(lastSceneName_, sceneName);
  if (d->getRunningScene()) d->replaceScene(loader, LoadingScene::kFadeSeconds, engine::Color3B::white());
  else d->runWithScene(loader);
  lastSceneName_ = sceneName;
}

}  // namespace orv::app
