// The world a crawl starts for itself keeps the client's time, not the
// machine's: its clock stands while the machine's runs on, and the client's
// frames move it to each second of the client's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "crawl/CrawlClient.h"
#include "crawl/CrawlRun.h"
#include "crawl/WorldProcess.h"
#include "engine/nodes/Scene.h"
#include "support/CheckoutPaths.h"
#include "support/TempDir.h"
#include "worldlink/WorldLink.h"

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
  std::string error;
  ASSERT_TRUE(world.start(orv::test::devserverProgram(), orv::test::devserverFixturesDir(), dir.file("world"), "en",
                          error, crawlWorldOptions()))
      << error;
  ASSERT_TRUE(link.open(world.readyFile(), error)) << error;

  const int start = secondOfDay(link);
  ASSERT_GE(start, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_EQ(secondOfDay(link), start) << "the machine's clock moved the world's";

  ClientSettings settings;
  settings.writableDir = dir.file("writable");
  settings.logFile = dir.file("client.log");
  CrawlClient client(settings);
  client.startServices();
  client.director().runWithScene(engine::Scene::create());
  std::vector<int64_t> moves;
  client.followWorldClock([&](int64_t secondsIn) {
    moves.push_back(secondsIn);
    std::string why;
    EXPECT_TRUE(link.clockTo(secondsIn, why)) << why;
  });
  // 90.5 s of the client's clock: a move at each whole second, none after
  // the last one it has reached.
  for (int i = 0; i < 90 * 32 + 16; ++i) client.frame();
  ASSERT_EQ(moves.size(), 90u);
  EXPECT_EQ(moves.front(), 1);
  EXPECT_EQ(moves.back(), 90);
  EXPECT_EQ(secondOfDay(link), (start + 90) % 86400);
  client.stop();
}

TEST(CrawlWorldClock, TheCrawlsMomentIsMondayEveningOrTheNextDaysStart) {
  for (const bool dayStart : {false, true}) {
    SCOPED_TRACE(dayStart ? "day start" : "evening");
    orv::test::TempDir dir;
    WorldProcess world;
    WorldLink link;
    std::string error;
    ASSERT_TRUE(world.start(orv::test::devserverProgram(), orv::test::devserverFixturesDir(), dir.file("world"),
                            "en", error, crawlWorldOptions()))
        << error;
    ASSERT_TRUE(link.open(world.readyFile(), error)) << error;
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
