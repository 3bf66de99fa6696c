#pragma once
// The set-up of the tests that keep pictures of whole screens: a 1136 by 640
// headless director that draws real text, the core services over a session
// module that never connects, a fresh set of game models and a player. The
// derived fixture adds what its screen needs and may init the player again.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/CoreServices.h"
#include "app/ScreenModels.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/uikit/KitTestSupport.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "native/QzNetModule.h"
#include "support/TempDir.h"

namespace orv::app::test {

class ShotFixture : public KitFixture {
 protected:
  explicit ShotFixture(std::string language = "cn") : KitFixture(engine::HeadlessOptions{true, 1136, 640}, language) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    services = std::make_unique<CoreServices>(module);
    models = std::make_unique<GameModels>(addScreenModels);
    Player->init(nlohmann::json{{"ID", 20002}, {"Nickname", "Birch"}, {"Lvl", 30}});
  }
  ~ShotFixture() override {
    scene->removeAllChildren();
    models.reset();
    services.reset();
  }

  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  CQzNetModule module;
  std::unique_ptr<CoreServices> services;
  std::unique_ptr<GameModels> models;
};

}  // namespace orv::app::test
