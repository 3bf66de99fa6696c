#pragma once
// The core services on a headless director and the virtual clock, the
// session's connection side wired to them as the client wires it, a
// loopback game server, and a record of the connection events on the bus.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CoreServices.h"
#include "app/GlobalRegMsgM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/GlobalDefine.h"
#include "app/network/LoginReqCache.h"
#include "app/network/Reconnect.h"
#include "app/uitab/common/KitConnectionPrompts.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/UiKitState.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "native/QzNetModule.h"
#include "support/EngineFixture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"

namespace orv::app::session_test {

struct BusEvent {
  std::string name;
  EventData payload;
};

class SessionFixture : public orv::test::EngineFixture {
 protected:
  SessionFixture() {
    resetUiKitState();
    g_loginReqCache().wipe();
    services = std::make_unique<CoreServices>(module);
    reconnect = std::make_unique<Reconnect>(std::make_unique<KitConnectionPrompts>());
    auto& h = NetworkM->hooks();
    h.showSpinner = [](int id) { MumPanel::show(id); };
    h.hideSpinner = [](std::optional<int> id) { MumPanel::hide(id); };
    h.onConnectionEvent = [this](const Network::ConnectionEvent& e) { reconnect->onConnectionEvent(e); };
    h.reEnterGS = [this] { reconnect->reEnterGS(); };
    listen();
  }
  ~SessionFixture() override {
    scene->removeAllChildren();
    reconnect.reset();
    services.reset();
    resetUiKitState();
    g_loginReqCache().wipe();
  }

  // Records the connection events from now on (a clear of the bus drops it).
  void listen() {
    for (std::string_view name : {DISCONNECT, SNDTIMEOUT, ESTABLISH, ERROR, CONNTIMEOUT})
      ObjNotificationM->addEventListener(
          name, [this, name](EventData* p) { events.push_back({std::string(name), p ? *p : EventData()}); },
          "session_test");
  }
  std::vector<std::string> eventNames() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.name);
    return out;
  }

  void pump() {
    NetworkM->poll();
    peer.poll();
  }
  bool until(const std::function<bool()>& done, double limitSecs = 5.0) {
    return orv::test::pollUntil(done, [this] { pump(); }, limitSecs);
  }
  // Lets the loopback traffic settle for a moment of real time.
  void pumpFor(double secs = 0.3) { orv::test::pollUntil([] { return false; }, [this] { pump(); }, secs); }
  // Connects to the peer and forgets the events so far (the ESTABLISH).
  bool connect() {
    NetworkM->setIPAndPort("127.0.0.1", peer.port());
    bool up = until([&] { return NetworkM->isConnect() && peer.hasClient(); });
    events.clear();
    return up;
  }
  // A real tap in the middle of the box's i-th button.
  // Taps a button of a message box (the connection side hands its boxes out as nodes).
  void click(engine::Node& node, size_t i) {
    auto* box = dynamic_cast<UIMsg*>(&node);
    ASSERT_NE(box, nullptr) << node.getName() << " is not a message box";
    auto b = box->buttons().at(i).target.lock();
    ASSERT_TRUE(b);
    tapNode(*b);
  }
  // The message boxes on the running scene.
  std::vector<UIMsg*> boxes() const {
    std::vector<UIMsg*> out;
    for (auto& child : scene->getChildren())
      if (auto* box = dynamic_cast<UIMsg*>(child.get())) out.push_back(box);
    return out;
  }

  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  orv::test::ScriptedTcpPeer peer;
  CQzNetModule module;
  std::unique_ptr<CoreServices> services;
  std::unique_ptr<Reconnect> reconnect;
  std::vector<BusEvent> events;
};

}  // namespace orv::app::session_test
