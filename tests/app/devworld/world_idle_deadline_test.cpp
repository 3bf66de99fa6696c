// The idle deadline of a player in the game counts his own silence, not the
// world's: a request the world is slow to answer, or one still waiting for
// the world's thread, does not use up the time the client has to speak
// again, and the deadline runs from the answer on.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <memory>
#include <thread>

#include "app/devworld/InProcessWorld.h"
#include "base/Clock.h"
#include "world/Connection.h"
#include "world/World.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
using asio::ip::tcp;

constexpr double kIdleSecs = 2;
// The world's deadline sweep runs every 250 ms of the machine's time.
constexpr auto kSweeps = std::chrono::milliseconds(800);

class IdleDeadlineWorld : public test::InProcessWorldBase {
 protected:
  IdleDeadlineWorld() {
    WorldServices services;
    services.admit = admitByPlayerId;
    WorldConfig config;
    config.idleTimeoutSecs = kIdleSecs;
    startWorld(std::move(services), nullptr, config, &clock);
  }
  // Polls the world and the peers for `d` of the machine's time, so that
  // the deadline sweep runs a few times.
  void pollFor(std::chrono::milliseconds d) {
    const auto end = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < end) {
      poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  VirtualClock clock;
};

TEST_F(IdleDeadlineWorld, ARequestAnsweredPastTheDeadlineKeepsItsSessionUntilTheClientIsSilentThatLong) {
  // The world takes twice the deadline over this request.
  world->on("msgid_P_CHG_MID_REQ", [this](Exchange& ex) {
    clock.advance(2 * kIdleSecs + 1);
    ex.reply({{"MID", 1}});
  });
  const size_t s = enter(7);
  EXPECT_EQ(ask(s, "msgid_P_CHG_MID_REQ", {{"MID", 1}})["ErrCode"], 0);
  pollFor(kSweeps);
  EXPECT_FALSE(peers.closedByPeer(s)) << "closed as idle right after the world's late answer";

  // Just under the deadline after the answer: still open.
  clock.advance(kIdleSecs - 0.5);
  pollFor(kSweeps);
  EXPECT_FALSE(peers.closedByPeer(s));
  // Past it, with nothing from the client: closed as idle.
  clock.advance(1);
  EXPECT_TRUE(until([&] { return peers.closedByPeer(s); }));
}

struct NoOwner : Connection::Owner {
  void onFrame(Connection&, WireFrame&) override {}
  void onClosed(Connection&, const std::string&) override {}
};

TEST(WorldIdleDeadline, AConnectionAwaitsTheWorldFromItsHoldToItsReleaseAndIsQuietSinceTheLaterOfInputAndAnswer) {
  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  tcp::socket client(io), served(io);
  client.connect(acceptor.local_endpoint());
  acceptor.accept(served);
  NoOwner owner;
  auto alive = std::make_shared<int>(0);
  auto c = std::make_shared<Connection>(std::move(served), io, 1, owner, ConnectionLimits{}, alive);
  c->start();
  EXPECT_FALSE(c->awaitingWorld());
  c->hold();
  EXPECT_TRUE(c->awaitingWorld());
  c->release();
  io.poll();
  EXPECT_FALSE(c->awaitingWorld());

  c->lastInput = 10;
  c->lastAnswered = 40;
  EXPECT_EQ(c->quietSince(), 40);
  c->lastInput = 50;
  EXPECT_EQ(c->quietSince(), 50);

  // A closed connection owes nothing, held or not.
  c->hold();
  c->close("the test is over");
  EXPECT_FALSE(c->awaitingWorld());
  io.poll();
}

}  // namespace
}  // namespace orv::devserver::world
