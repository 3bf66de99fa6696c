// The crawl's dropped session against the built world: the world refuses a
// drop while the account has no session, closes the session of a player in
// the city, and counts it back only once the player's Reconnect has led
// the client into the game again.
#include <gtest/gtest.h>

#include <string>

#include "crawl/Controls.h"
#include "crawl/CrawlClient.h"
#include "crawl/CrawlRun.h"
#include "crawl/LoginRoad.h"
#include "crawl/SessionDrop.h"
#include "crawl/WorldProcess.h"
#include "support/CheckoutPaths.h"
#include "support/TempDir.h"
#include "worldlink/WorldLink.h"

namespace orv::crawl::test {
namespace {

TEST(CrawlSessionDropWorld, TheSessionIsBackOnlyOnceReconnectIsTapped) {
  orv::test::TempDir dir;
  WorldProcess world;
  worldlink::WorldLink link;
  std::string error;
  ASSERT_TRUE(world.start(orv::test::devserverProgram(), orv::test::devserverFixturesDir(), dir.file("world"), "en",
                          error, crawlWorldOptions()))
      << error;
  ASSERT_TRUE(link.open(world.readyFile(), error)) << error;
  auto log = [&world] { return world.log(); };
  const auto veteran = accountNamed("veteran");
  ASSERT_TRUE(veteran);

  std::string why;
  EXPECT_FALSE(worldSessionDrop(link, log, veteran->user).drop(why)) << "nobody is in the game yet";
  EXPECT_NE(why.find("no session"), std::string::npos) << why;

  ClientSettings settings;
  settings.userCenter = world.userCenter();
  settings.caFile = world.caFile();
  settings.writableDir = dir.file("writable");
  settings.logFile = dir.file("client.log");
  resetClientGlobals();
  CrawlClient client(settings);
  ASSERT_TRUE(client.start(error)) << error;
  client.settle();
  ASSERT_TRUE(logIn(client, *veteran, error)) << error;

  SessionDrop drop = worldSessionDrop(link, log, veteran->user);
  ASSERT_TRUE(drop.drop(why)) << why;
  auto& scene = *client.director().getRunningScene();
  ASSERT_TRUE(untilOnMachine(10, [&] { return reconnectControl(scanControls(scene)) != nullptr; }))
      << "no reconnect prompt";
  client.settle();
  // The prompt stands, and the world holds no session of the player's.
  EXPECT_FALSE(untilOnMachine(1, drop.back));
  const auto controls = scanControls(scene);
  const Control* reconnect = reconnectControl(controls);
  ASSERT_TRUE(reconnect);
  client.tap(reconnect->at);
  client.settle();
  EXPECT_TRUE(untilOnMachine(30, drop.back)) << world.log();
  EXPECT_EQ(reconnectControl(scanControls(scene)), nullptr);
  client.stop();
  resetClientGlobals();
}

}  // namespace
}  // namespace orv::crawl::test
