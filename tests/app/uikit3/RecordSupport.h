#pragma once
// The record rows' world: the kit on a headless director, the core services
// and a fresh set of game models (the player, the server clock, the chat),
// a screen layer the kit takes as the current screen, and a loopback game
// server for what the share dialog sends.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/CoreServices.h"
#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/ScreenModels.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/uikit/KitTestSupport.h"
#include "app/uitab/common/KitHooks.h"
#include "native/QzNetModule.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"

namespace orv::app::test {

class RecordFixture : public KitFixture {
 protected:
  static constexpr int64_t kMe = 20002, kOther = 30003;
  static constexpr int64_t kNow = 1767225600;  // server seconds of the test's "now"

  explicit RecordFixture(std::string language = "cn", engine::HeadlessOptions options = {})
      : KitFixture(options, std::move(language)) {
    services = std::make_unique<CoreServices>(module);
    models = std::make_unique<GameModels>(addScreenModels);
    Player->init(nlohmann::json{{"ID", kMe}, {"Nickname", "Birch"}, {"MID", 5}, {"Lvl", 33}});
    TimeEventM->syncSevTime(kNow);
    screenLayer = engine::Node::create();
    scene->addChild(screenLayer);
    kitHooks().currentScreen = [this]() -> std::optional<ScreenRef> {
      return ScreenRef{screenLayer.get(), screenLayer};
    };
  }
  ~RecordFixture() override {
    kitHooks() = KitHooks{};
    scene->removeAllChildren();
    models.reset();
    services.reset();
  }
  bool connect() {
    NetworkM->setIPAndPort("127.0.0.1", peer.port());
    return until([&] { return NetworkM->isConnect() && peer.hasClient(); });
  }
  void pump() {
    NetworkM->poll();
    peer.poll();
  }
  bool until(const std::function<bool()>& done, double limitSecs = 5.0) {
    return orv::test::pollUntil(done, [this] { pump(); }, limitSecs);
  }
  void pumpFor(double secs = 0.3) { orv::test::pollUntil([] { return false; }, [this] { pump(); }, secs); }
  // The JSON bodies the peer received under a name.
  std::vector<nlohmann::json> bodies(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (auto& f : peer.framesNamed(name)) out.push_back(nlohmann::json::parse(f.body, nullptr, false));
    return out;
  }

  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audioEngine{std::make_shared<engine::RecordingAudio>()};
  orv::test::ScriptedTcpPeer peer;
  CQzNetModule module;
  std::unique_ptr<CoreServices> services;
  std::unique_ptr<GameModels> models;
  engine::NodePtr screenLayer;
};

}  // namespace orv::app::test
