// The world's timers: on a held clock they come as the control path moves
// the clock to their moments, in the order of those moments, and never as
// the machine's time passes; on the machine's clock they are its timers.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"
#include "world/GameTimers.h"

namespace orv::devserver::world {
namespace {

TEST(GameTimers, OnAHeldClockTimersComeInTheOrderOfTheirMomentsAsTheClockReachesThem) {
  asio::io_context io;
  HeldClock held(1799071200);
  ServerClock clock(held, -4);
  ASSERT_TRUE(clock.held());
  GameTimers timers(io, clock);
  std::vector<std::string> ran;
  timers.after(1.0, [&] { ran.push_back("1 s"); });
  timers.after(0.5, [&] { ran.push_back("0.5 s first"); });
  timers.after(0.5, [&] {
    ran.push_back("0.5 s second");
    // Set while the clock stands at its moment: it comes in the same move.
    timers.after(0, [&] { ran.push_back("set at 0.5 s for at once"); });
    timers.after(0.2, [&] { ran.push_back("set at 0.5 s for 0.7 s"); });
  });
  EXPECT_EQ(timers.nextDueMillis(), 500);
  // Machine time passes; the held world's does not.
  io.run_for(std::chrono::milliseconds(30));
  timers.runDue();
  EXPECT_TRUE(ran.empty());

  clock.setOffsetMillis(499);
  timers.runDue();
  EXPECT_TRUE(ran.empty()) << "one millisecond before its moment";
  EXPECT_EQ(timers.nextDueMillis(), 1);
  clock.setOffsetMillis(500);
  timers.runDue();
  EXPECT_EQ(ran, (std::vector<std::string>{"0.5 s first", "0.5 s second", "set at 0.5 s for at once"}));
  EXPECT_EQ(timers.nextDueMillis(), 200);
  clock.setOffsetMillis(5000);
  timers.runDue();
  EXPECT_EQ(ran.size(), 5u);
  EXPECT_EQ(ran[3], "set at 0.5 s for 0.7 s");
  EXPECT_EQ(ran[4], "1 s");
  EXPECT_FALSE(timers.nextDueMillis().has_value());
  EXPECT_EQ(timers.waiting(), 0u);
}

TEST(GameTimers, OnTheMachinesClockATimerIsTheMachinesAndAMoveDoesNotBringItSooner) {
  asio::io_context io;
  SystemClock machine;
  ServerClock clock(machine, -4);
  ASSERT_FALSE(clock.held());
  GameTimers timers(io, clock);
  int ran = 0;
  timers.after(0.05, [&] { ++ran; });
  clock.setOffsetSecs(86400);
  timers.runDue();
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(timers.nextDueMillis().has_value());
  io.run_for(std::chrono::seconds(5));
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace orv::devserver::world

namespace orv::app::devworld_test {
namespace {

// A held world's mail push, due two seconds after the entry on the world's
// clock: machine time passing past it brings nothing, a move short of it
// nothing, and the move to it the mail; the clock's answer names the time
// to the next timer.
TEST_F(WorldFixture, AHeldWorldsPushComesWhenItsClockReachesTheMomentNotWhenTheMachinesDoes) {
  constexpr int64_t kHeld = 1799071200;
  auto mailFixture = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/mail.json");
  ASSERT_TRUE(mailFixture);
  dir.write("fixtures/mail.json", *mailFixture);
  ASSERT_NO_FATAL_FAILURE(startServer(1, {"--hold-clock", std::to_string(kHeld), "--mail-push-secs", "2"}));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const size_t s = enter(1);
  const auto mails = [&] { return peers.framesNamed(s, "msgid_P_MAIL_NOTIFY").size(); };
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  (void)ask(s, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}});
  EXPECT_EQ(mails(), 0u) << "the machine's clock brought the held world's push";

  std::string out;
  ASSERT_EQ(server->ctl({"clock", "+1500ms"}, &out), 0) << out;
  (void)ask(s, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}});
  EXPECT_EQ(mails(), 0u) << "a move short of the push's moment brought it";
  ASSERT_EQ(server->ctl({"clock", "+500ms"}, &out), 0) << out;
  EXPECT_TRUE(peers.waitFor([&] { return mails() == 1; })) << "the move to the push's moment did not bring it";
  EXPECT_EQ(ask(s, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}})["SvrTime"], kHeld + 2);
}

}  // namespace
}  // namespace orv::app::devworld_test
