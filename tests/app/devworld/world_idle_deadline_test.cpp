// The idle deadline of a player in the game counts his own silence, not the
// world's: a request the world is slow to answer does not use up the time
// the client has to speak again, and the deadline runs from the answer on.
// (That one still waiting for the world's thread is not idle either is the
// connection's part: world_entry_deadline_test.)
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/devworld/InProcessWorld.h"
#include "base/Clock.h"
#include "world/World.h"

namespace orv::devserver::world {
namespace {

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

}  // namespace
}  // namespace orv::devserver::world
