#pragma once
// A test's game-server session (installed as NetworkM) connected to a
// loopback server: the request the client sent, as the server saw it, and a
// reply fed back, each waited for in real time. Every reply closes the
// session's spinner, which is how the replies are counted.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "app/NetworkM.h"
#include "app/network/MsgID.h"
#include "native/QzNetModule.h"
#include "support/ScriptedTcpPeer.h"

// In the shared test namespace, so that declaring it never hides that
// namespace from tests batched with its users.
namespace orv::test {

class LoopbackGameSession {
 public:
  LoopbackGameSession() {
    EXPECT_TRUE(app::MsgID::load());
    net.init();
    net.hooks().hideSpinner = [this](std::optional<int>) { ++replies; };
    net.setIPAndPort("127.0.0.1", peer.port());
    net.connect2GS();
    EXPECT_TRUE(orv::test::pollUntil([&] { return net.isConnect() && peer.hasClient(); }, [&] { pump(); }));
    app::NetworkM.install(&net);
  }
  ~LoopbackGameSession() { app::NetworkM.uninstall(&net); }
  LoopbackGameSession(const LoopbackGameSession&) = delete;
  LoopbackGameSession& operator=(const LoopbackGameSession&) = delete;

  void pump() {
    net.poll();
    peer.poll();
  }
  // The last request the server received (it must be `msgID`); the frames
  // are then forgotten.
  nlohmann::json request(int msgID) {
    EXPECT_TRUE(orv::test::pollUntil([&] { return !peer.frames().empty(); }, [&] { pump(); }));
    if (peer.frames().empty()) return {};
    orv::test::PeerFrame f = peer.frames().back();
    peer.clearFrames();
    EXPECT_EQ(f.msgID, msgID);
    return nlohmann::json::parse(f.body);
  }
  // Sends `body` as `msgID` and waits until the client has taken it.
  void reply(int msgID, const nlohmann::json& body) {
    const int before = replies;
    peer.sendFrame(msgID, 1, body.dump());
    EXPECT_TRUE(orv::test::pollUntil([&] { return replies > before; }, [&] { pump(); }));
  }

  orv::test::ScriptedTcpPeer peer;
  CQzNetModule module;
  app::Network net{module};
  int replies = 0;
};

}  // namespace orv::test
