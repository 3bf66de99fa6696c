// The crawl's dropped session against the built world: the world refuses a
// drop while the account has no session, closes the session of a player in
// the city, and counts it back only once the player's Reconnect has led
// the client into the game again.
#include <gtest/gtest.h>

#include <string>

#include "CrawlWorld.h"
#include "crawl/Controls.h"
#include "crawl/SessionDrop.h"

namespace orv::crawl::test {
namespace {

TEST(CrawlSessionDropWorld, TheSessionIsBackOnlyOnceReconnectIsTapped) {
  orv::test::TempDir dir;
  WorldProcess world;
  worldlink::WorldLink link;
  ASSERT_TRUE(startCrawlWorld(dir, world, link));
  auto log = [&world] { return world.log(); };
  const auto veteran = accountNamed("veteran");
  ASSERT_TRUE(veteran);

  std::string why;
  EXPECT_FALSE(worldSessionDrop(link, log, veteran->user).drop(why)) << "nobody is in the game yet";
  EXPECT_NE(why.find("no session"), std::string::npos) << why;

  auto in = loggedInClient(dir, world, *veteran);
  ASSERT_TRUE(in);
  CrawlClient& client = *in;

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
