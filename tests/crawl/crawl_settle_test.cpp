// What runs on the client's frames (a load, a scene's fade) is given its
// time in the client's clock however slowly the machine steps the frames:
// only a wait on the server or a transfer is bounded by the machine's time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "crawl/CrawlClient.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "support/TempDir.h"

namespace orv::crawl::test {
namespace {

// A crawl client with its files in `dir`, its services started.
ClientSettings settingsIn(const orv::test::TempDir& dir) {
  ClientSettings settings;
  settings.writableDir = dir.file("writable");
  settings.logFile = dir.file("client.log");
  return settings;
}

TEST(CrawlSettle, AFadeOnASlowMachineSettlesWithinTheClientsTime) {
  orv::test::TempDir dir;
  CrawlClient client(settingsIn(dir));
  client.startServices();
  client.director().runWithScene(engine::Scene::create());
  ASSERT_TRUE(client.settle().settled);
  // Each frame takes 10 ms of the machine: the 2 s fade takes 0.64 s of it.
  const auto slow = client.director().scheduler().schedule(
      [](float) { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }, 0);
  client.director().replaceScene(engine::Scene::create(), 2.0);
  client.frame();
  ASSERT_TRUE(client.director().isInTransition());
  SettleLimits limits;
  limits.realSeconds = 0.3;
  const SettleResult r = client.settle(limits);
  EXPECT_TRUE(r.settled) << r.stillBusy.describe();
  EXPECT_GE(r.virtualSeconds, 2.0);
  client.director().scheduler().unschedule(slow);
  client.stop();
}

// A page view turning to its next page glides on a repeating timer of its
// own: the frame is read once it rests, not while the next page still shows
// a strip of itself at the edge.
TEST(CrawlSettle, APageThatTurnsSettlesOnlyOnceItRests) {
  orv::test::TempDir dir;
  CrawlClient client(settingsIn(dir));
  client.startServices();
  auto scene = engine::Scene::create();
  client.director().runWithScene(scene);
  auto pages = engine::ui::PageView::create();
  pages->setContentSize({400, 300});
  for (int i = 0; i < 2; ++i) pages->addPage(engine::ui::Layout::create());
  scene->addChild(pages);
  ASSERT_TRUE(client.settle().settled);
  pages->scrollToPage(1, 2.0f);
  client.frame();
  ASSERT_TRUE(pages->isAutoScrolling());
  const SettleResult r = client.settle();
  EXPECT_TRUE(r.settled) << r.stillBusy.describe();
  EXPECT_FALSE(pages->isAutoScrolling());
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
  EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -400);
  client.stop();
}

}  // namespace
}  // namespace orv::crawl::test
