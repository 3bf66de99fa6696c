#pragma once
// The scene between two scenes: it releases the resource lists of the scene
// being left, loads those of the scene to enter one item at a time per list,
// and then replaces itself with that scene.
#include <optional>
#include <string>

#include "app/scenes/SceneRegistry.h"
#include "base/LifeToken.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/LoadOwner.h"

namespace orv::app {

class LoadingScene : public engine::Scene {
 public:
  static constexpr double kFadeSeconds = 0.6;

  LoadingScene(std::optional<std::string> lastSceneName, std::string nextSceneName);
  const char* typeName() const override { return "LoadingScene"; }
  void onEnter() override;

  int haveLoadingNum() const { return haveLoadingNum_; }
  int needLoadNum() const { return needLoadNum_; }
  bool nextRequested() const { return nextRequested_; }

 private:
  void start();
  void releasePrevious();
  void loadNext();
  void takeAnimation(size_t i);
  void takeSound(size_t i);
  void takeTexture(size_t i);
  void takeAtlas(size_t i);
  void checkDone();
  engine::LoadOwner preloadOwner() const;

  std::optional<std::string> lastSceneName_;
  std::string nextSceneName_;
  std::shared_ptr<engine::Layer> layer_;
  SceneResourceLists next_;
  int haveLoadingNum_ = 0;
  int needLoadNum_ = 0;
  bool nextRequested_ = false;
  bool entered_ = false;
  LifeToken alive_;
};

}  // namespace orv::app
