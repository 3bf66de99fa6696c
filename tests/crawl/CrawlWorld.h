#pragma once
// The crawl's tests against the built world: a world of the crawl's own
// (its held clock, its fixtures) with its control link, and crawl clients
// with or without a game server.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crawl/CrawlClient.h"
#include "crawl/CrawlRun.h"
#include "crawl/LoginRoad.h"
#include "crawl/WorldProcess.h"
#include "engine/nodes/Scene.h"
#include "support/CheckoutPaths.h"
#include "support/TempDir.h"
#include "worldlink/WorldLink.h"

namespace orv::crawl::test {

// Starts `world` in English as a crawl starts it and opens `link` to it.
inline ::testing::AssertionResult startCrawlWorld(orv::test::TempDir& dir, WorldProcess& world,
                                                  worldlink::WorldLink& link) {
  std::string error;
  if (!world.start(orv::test::devserverProgram(), orv::test::devserverFixturesDir(), dir.file("world"), "en", error,
                   crawlWorldOptions()) ||
      !link.open(world.readyFile(), error))
    return ::testing::AssertionFailure() << error;
  return ::testing::AssertionSuccess();
}

// A crawl client with its core services on a scene of its own, and no
// game server.
inline std::unique_ptr<CrawlClient> offlineClient(orv::test::TempDir& dir) {
  ClientSettings settings;
  settings.writableDir = dir.file("writable");
  settings.logFile = dir.file("client.log");
  auto client = std::make_unique<CrawlClient>(settings);
  client->startServices();
  client->director().runWithScene(engine::Scene::create());
  return client;
}

// A crawl client of `world`, started and logged in as `who`; null with the
// test's failure when it does not come in.
inline std::unique_ptr<CrawlClient> loggedInClient(orv::test::TempDir& dir, WorldProcess& world, const Account& who) {
  ClientSettings settings;
  settings.userCenter = world.userCenter();
  settings.caFile = world.caFile();
  settings.writableDir = dir.file("writable");
  settings.logFile = dir.file("client.log");
  resetClientGlobals();
  auto client = std::make_unique<CrawlClient>(settings);
  std::string error;
  if (!client->start(error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  client->settle();
  if (!logIn(*client, who, error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  return client;
}

}  // namespace orv::crawl::test
