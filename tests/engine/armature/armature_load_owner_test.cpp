/*
 * Checks what becomes of an asynchronous armature load when the node that asked for it is
 * destroyed or its scene is replaced. The tests queue loads with a LoadOwner that watches the
 * requester, take the requester away before the load's turn, run frames, and then look at the
 * registered data, the cached texture, the pending count and the callback. A load made only for
 * its requester goes with it; a cache-filling one still finishes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "ArmatureFixture.h"
#include "engine/resources/TextureCache.h"

namespace orv::engine {
namespace {

using LoadOwnership = test::ArmatureFixture;

const char* kXml = "res/anim/hero.xml";

TEST_F(LoadOwnership, AnAnimationLoadEndsWithItsRequesterUnlessItFillsTheCache) {
  struct Case {
    const char* name;
    bool fillsCache;
    bool requesterDies;  // else its scene is left while it lives on
    bool registered;
  };
  const std::vector<Case> cases = {
      {"requester destroyed", false, true, false},
      {"requester's scene left", false, false, false},
      {"requester destroyed, fills the cache", true, true, true},
      {"requester's scene left, fills the cache", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one manager and one texture cache, so whatever an earlier round registered
    // would falsify the checks below.
    manager().clear();
    director->textureCache().removeAllTextures();
    // Held here so that replacing the scene leaves it alive: the load must end because the scene
    // was left, not because it was destroyed.
    auto old = director->getRunningScene()->ptr();
    auto requester = Node::create();
    old->addChild(requester);
    std::optional<bool> result;
    director->scheduler().scheduleOnce(
        [&](float) {
          manager().addArmatureFileInfoAsync(kXml, LoadOwner{requester->weak_from_this(), c.fillsCache},
                                             [&](bool ok) { result = ok; });
          if (c.requesterDies) {
            requester->removeFromParent();
            requester.reset();
          } else {
            director->replaceScene(Scene::create());
          }
        },
        0);
    runFor(0.2);
    EXPECT_EQ(manager().getArmatureData("hero") != nullptr, c.registered);
    EXPECT_EQ(director->textureCache().getTextureForKey("res/anim/hero.png") != nullptr, c.registered);
    // Only a requester that is still there hears of it, and then only when
    // its load was kept: a scene being left keeps only cache-filling loads.
    std::optional<bool> heard = c.registered && !c.requesterDies ? std::optional<bool>(true) : std::nullopt;
    // An empty result means the callback did not run at all, which differs from a run that
    // reported false.
    EXPECT_EQ(result, heard);
    EXPECT_EQ(manager().pendingAsyncCount(), 0u);
  }
}

TEST_F(LoadOwnership, ADroppedLoadIsForgottenAndAnotherRequesterOfTheFileStillGetsIt) {
  auto goes = Node::create(), stays = Node::create();
  int goneCalls = 0;
  std::optional<bool> result;
  ArmatureLoadId dropped = manager().addArmatureFileInfoAsync(kXml, LoadOwner{goes->weak_from_this()},
                                                              [&](bool) { ++goneCalls; });
  ArmatureLoadId kept =
      manager().addArmatureFileInfoAsync(kXml, LoadOwner{stays->weak_from_this()}, [&](bool ok) { result = ok; });
  EXPECT_EQ(manager().pendingAsyncCount(), 2u);
  // This was the only reference, and the counts below change at once, before any frame runs.
  goes.reset();
  EXPECT_FALSE(manager().isLoading(dropped));
  EXPECT_TRUE(manager().isLoading(kept));
  EXPECT_EQ(manager().pendingAsyncCount(), 1u);
  frame();
  EXPECT_EQ(result, true);
  EXPECT_EQ(goneCalls, 0);
  EXPECT_EQ(manager().pendingAsyncCount(), 0u);
}

}  // namespace
}  // namespace orv::engine
