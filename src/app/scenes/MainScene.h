#pragma once
// The first scene. In a Chinese build it shows the registration notice for
// half a second and fades it out; then it starts the channel SDK (channel
// builds) or opens the login screen.
#include "engine/nodes/Scene.h"

namespace orv::app {

class MainScene : public engine::Scene {
 public:
  static constexpr const char* kNoticeImage = "res/common/texture/beian.png";
  static constexpr const char* kLoginBackground = "res/uitab/uiLogin/textures/login_bg.png";
  // The scene's registered name: the client starts in it, and starts over
  // in it after an update.
  static constexpr const char* kName = "MainScene";

  MainScene();
  const char* typeName() const override { return kName; }
  void onEnter() override;

  // Registers the scene under its name with the scene registry.
  static void registerClass();

 private:
  void startChannelOrLogin();
  bool entered_ = false;
};

}  // namespace orv::app
