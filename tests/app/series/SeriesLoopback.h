#pragma once
// The series tests' game-server session (installed as NetworkM) on a
// loopback server: what the client sent, as the server saw it, and replies
// and pushes fed back, each waited for until the client took it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "app/NetworkM.h"
#include "app/network/MsgID.h"
#include "native/QzNetModule.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::series_test {

class SeriesLoopback {
 public:
  SeriesLoopback() {
    EXPECT_TRUE(MsgID::load());
    net.init();
    net.hooks().hideSpinner = [this](std::optional<int>) { ++taken; };
    net.setIPAndPort("127.0.0.1", peer.port());
    net.connect2GS();
    EXPECT_TRUE(orv::test::pollUntil([&] { return net.isConnect() && peer.hasClient(); }, [&] { pump(); }));
    NetworkM.install(&net);
  }
  ~SeriesLoopback() { NetworkM.uninstall(&net); }
  SeriesLoopback(const SeriesLoopback&) = delete;
  SeriesLoopback& operator=(const SeriesLoopback&) = delete;

  void pump() {
    net.poll();
    peer.poll();
  }
  // The last request the server received (it must be `msgID`); the frames are then forgotten.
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
    const int before = taken;
    peer.sendFrame(msgID, 1, body.dump());
    EXPECT_TRUE(orv::test::pollUntil([&] { return taken > before; }, [&] { pump(); }));
  }

  orv::test::ScriptedTcpPeer peer;
  CQzNetModule module;
  Network net{module};
  int taken = 0;
};

}  // namespace orv::app::series_test
