// The world a crawl starts for itself keeps the client's time, not the
// machine's: its clock stands while the machine's runs on, and the client's
// frames move it to each second of the client's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "CrawlWorld.h"

namespace orv::crawl::test {
namespace {

using worldlink::WorldLink;

// The world's time of day in seconds, from a clock command's answer
// ("server time 2027-01-04 21:06:00 (offset ... s)"); -1 when it does not read.
int secondOfDay(WorldLink& link) {
  std::string error;
  auto a = link.command("clock", {"+0s"}, error);
  if (!a || (*a)["ok"] != true) return -1;
  const std::string text = a->value("text", std::string());
  const auto at = text.find(':');
  if (at == std::string::npos || at < 2 || at + 6 > text.size()) return -1;
  return std::stoi(text.substr(at - 2, 2)) * 3600 + std::stoi(text.substr(at + 1, 2)) * 60 +
         std::stoi(text.substr(at + 4, 2));
}

TEST(CrawlWorldClock, TheWorldStandsWhileTheMachineRunsAndFollowsTheClientsFrames) {
  orv::test::TempDir dir;
  WorldProcess world;
  WorldLink link;
  ASSERT_TRUE(startCrawlWorld(dir, world, link));

  const int start = secondOfDay(link);
  ASSERT_GE(start, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_EQ(secondOfDay(link), start) << "the machine's clock moved the world's";

  auto offline = offlineClient(dir);
  CrawlClient& client = *offline;
  std::vector<int64_t> moves;
  client.followWorldClock([&](int64_t millisIn) {
    moves.push_back(millisIn);
    std::string why;
    EXPECT_TRUE(link.clockToMillis(millisIn, why)) << why;
    EXPECT_FALSE(link.nextTimerIn().has_value()) << "a world with no player has no timer";
    return link.nextTimerIn();
  });
  // 90.5 s of the client's clock: a move at each whole second, none after
  // the last one it has reached.
  for (int i = 0; i < 90 * 32 + 16; ++i) client.frame();
  ASSERT_EQ(moves.size(), 90u);
  EXPECT_EQ(moves.front(), 1000);
  EXPECT_EQ(moves.back(), 90000);
  EXPECT_EQ(secondOfDay(link), (start + 90) % 86400);
  client.stop();
}

// The world's next timer is a moment of its own: the clock is moved to the
// first frame that reaches it, between whole seconds, and a timer the move
// does not clear (it came back the same) is not asked for again until a
// frame reaches it.
TEST(CrawlWorldClock, TheClientMovesTheWorldToTheFirstFrameThatReachesItsNextTimer) {
  orv::test::TempDir dir;
  auto offline = offlineClient(dir);
  CrawlClient& client = *offline;
  std::vector<int64_t> moves;
  // The world's timers: one at 1.51 s, then one at 1.9 s (before the second
  // after), then none.
  std::vector<int64_t> timers = {1510, 1900};
  client.followWorldClock([&](int64_t millisIn) -> std::optional<int64_t> {
    moves.push_back(millisIn);
    while (!timers.empty() && timers.front() <= millisIn) timers.erase(timers.begin());
    if (timers.empty()) return std::nullopt;
    return timers.front();
  });
  for (int i = 0; i < 3 * 32; ++i) client.frame();
  // Frames of 1/32 s: 1531.25 ms is the first at or past 1510, 1906.25 the
  // first past 1900; the whole seconds come as before.
  EXPECT_EQ(moves, (std::vector<int64_t>{1000, 1531, 1906, 2000, 3000}));
  client.stop();
}

TEST(CrawlWorldClock, TheCrawlsMomentIsMondayEveningOrTheNextDaysStart) {
  for (const bool dayStart : {false, true}) {
    SCOPED_TRACE(dayStart ? "day start" : "evening");
    orv::test::TempDir dir;
    WorldProcess world;
    WorldLink link;
    ASSERT_TRUE(startCrawlWorld(dir, world, link));
    std::string error;
    for (const auto& step : worldClockSteps(dayStart)) {
      auto a = link.command("clock", {step}, error);
      ASSERT_TRUE(a && (*a)["ok"] == true) << step << ": " << error;
    }
    auto now = link.command("clock", {"+0s"}, error);
    ASSERT_TRUE(now) << error;
    const std::string said = now->value("text", std::string());
    // 2027-01-04 is a Monday.
    EXPECT_NE(said.find(dayStart ? "2027-01-05 04:00:00" : "2027-01-04 21:06:00"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace orv::crawl::test
