#pragma once
// The world in process on a loopback port, driven by game sessions of the
// test's own: a request and its answer, and a player's entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GameSessionPeers.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"
#include "world/World.h"

namespace orv::devserver::world::test {

class InProcessWorldBase : public ::testing::Test {
 protected:
  // Admits every session as the account named by its PlayerID.
  static Admission admitByPlayerId(const nlohmann::json& r) {
    const int64_t id = r.value("PlayerID", int64_t{0});
    return Admission{0, std::to_string(id), id};
  }
  // Opens the state and the world on `services` and listens; `handlers`
  // adds the world's handlers (none: the test adds its own). `clock` is the
  // world's wall clock (the machine's when none is given).
  void startWorld(WorldServices services, const std::function<void(World&)>& handlers = nullptr,
                  WorldConfig config = {}, const Clock* clock = nullptr) {
    std::string error;
    store = StateStore::open(dir.file("state"), false, error);
    ASSERT_TRUE(store) << error;
    world = std::make_unique<World>(io, clock ? *clock : wall, *store, std::move(services), config);
    if (handlers) handlers(*world);
    auto listening = world->listen(0, error);
    ASSERT_TRUE(listening) << error;
    port = *listening;
  }
  // Stops the world and forgets its state, for a fresh world on an empty one.
  void stopAndClearState() {
    world->stop();
    poll();
    world.reset();
    store.reset();
    std::filesystem::remove_all(dir.file("state"));
  }
  void poll() {
    io.poll();
    io.restart();
    peers.poll();
  }
  bool until(const std::function<bool()>& done) { return orv::test::pollUntil(done, [this] { poll(); }); }
  // Sends `name` on session `s` and waits for its answer (the id after it)
  // or the session's end; the answer, or null.
  nlohmann::json ask(size_t s, const std::string& name, const nlohmann::json& body) {
    const int32_t ack = orv::test::ScriptedTcpPeer::idOf(name) + 1;
    const size_t before = peers.framesWithId(s, ack).size();
    peers.send(s, name, body.dump());
    EXPECT_TRUE(until([&] { return peers.framesWithId(s, ack).size() > before || peers.closedByPeer(s); }));
    auto got = peers.framesWithId(s, ack);
    return got.size() > before ? nlohmann::json::parse(got.back().body) : nlohmann::json();
  }
  // A new session entered as `playerId` (admitted by the SID "ok").
  size_t enter(int64_t playerId = 7) {
    const size_t s = peers.open(port);
    peers.send(s, "msgid_P_ENTERGS_REQ", nlohmann::json{{"SID", "ok"}, {"PlayerID", playerId}}.dump());
    EXPECT_TRUE(until([&] { return !peers.framesNamed(s, "msgid_P_ENTERGS_ACK").empty(); }));
    return s;
  }

  orv::test::TempDir dir;
  asio::io_context io;
  SystemClock wall;
  std::unique_ptr<StateStore> store;
  std::unique_ptr<World> world;
  uint16_t port = 0;
  orv::test::GameSessionPeers peers;
};

}  // namespace orv::devserver::world::test
