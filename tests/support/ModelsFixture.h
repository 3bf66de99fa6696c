#pragma once
// The core services and a fresh set of game models on a headless director
// and the virtual clock, with a record of chosen bus events.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CoreServices.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/common/GlobalDefine.h"
#include "app/models/GameModels.h"
#include "app/uitab/common/UiKitState.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "native/QzNetModule.h"
#include "support/EngineFixture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"
#include "support/TestData.h"

namespace orv::app::models_test {

struct Posted {
  std::string name;
  EventData payload;  // null when the post carried none
  bool operator==(const Posted&) const = default;
};

inline void PrintTo(const Posted& p, std::ostream* os) { *os << p.name << " " << p.payload.dump(); }

// One turn of a loopback exchange: the client's session sends what it holds,
// the peer answers, and the session reads the answer.
inline void pumpWith(orv::test::ScriptedTcpPeer& peer) {
  NetworkM->poll();
  peer.poll();
  NetworkM->poll();
}

class ModelsFixture : public orv::test::EngineFixture {
 protected:
  // Software drawing for tests that take a picture of the frame.
  explicit ModelsFixture(engine::HeadlessOptions options = {}) : orv::test::EngineFixture(options) {
    resetUiKitState();
    services = std::make_unique<CoreServices>(module);
    models = std::make_unique<GameModels>(addScreenModels);
    // The record's day tests read the server clock; the fixtures' times are of this day.
    TimeEventM->syncSevTime(1767225600);
  }
  ~ModelsFixture() override {
    sessionGlobals().IsSkipGuideF = false;  // a skip-all record of the test's player
    scene->removeAllChildren();
    models.reset();
    services.reset();
    resetUiKitState();
  }
  // Records every post of these events from now on, in order.
  void record(std::initializer_list<std::string_view> names) {
    for (auto n : names) {
      std::string name(n);
      ObjNotificationM->addEventListener(
          n, [this, name](EventData* p) { posted.push_back({name, p ? *p : EventData()}); }, "models_test");
    }
  }
  // Points the session at the loopback `peer` and polls with `pump` until
  // both ends hold the connection. Scripted peers answer no heartbeat, so the
  // session is told never to give up on a silent server.
  bool connectTo(orv::test::ScriptedTcpPeer& peer, const std::function<void()>& pump) {
    QzNetConfig patient = module.GetNetSession()->Config();
    patient.heartbeatMissLimit = 0;
    module.GetNetSession()->SetConfig(patient);
    NetworkM->setIPAndPort("127.0.0.1", peer.port());
    return orv::test::pollUntil([&] { return NetworkM->isConnect() && peer.hasClient(); }, pump);
  }
  std::vector<std::string> postedNames() const {
    std::vector<std::string> out;
    for (auto& p : posted) out.push_back(p.name);
    return out;
  }

  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  CQzNetModule module;
  std::unique_ptr<CoreServices> services;
  std::unique_ptr<GameModels> models;
  std::vector<Posted> posted;
};

}  // namespace orv::app::models_test
