// The armature player: plays asked for before loading, counted plays that
// hide or remove the node, chained plays, speed and callbacks.
#include <gtest/gtest.h>

#include "app/common/MyArm.h"
#include "engine/armature/ArmatureFixture.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

constexpr const char* kDir = "res/anim/";

// At the default speed 0.5 a cycle of the 4-frame movements lasts 8 frames.
class ArmPlayer : public test::ArmatureFixture {
 protected:
  // Both the name and the directory are nullopt, so the player joins the scene unloaded. Calls
  // made before create() are therefore the stored ones, and the tests choose when loading happens.
  MyArmPtr onScene(std::optional<bool> initHide = std::nullopt) {
    auto arm = MyArm::newArm(std::nullopt, std::nullopt, initHide);
    scene->addChild(arm);
    return arm;
  }
  // Frames until `done` holds (at most `limit`); the count, or -1.
  int framesUntil(const std::function<bool()>& done, int limit = 200) {
    // A frame runs before each check, so the result is at least 1 even if the condition held at
    // the call.
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (done()) return i;
    }
    // -1 lies outside the ranges the callers pass to EXPECT_NEAR, so a condition that fails to
    // come true fails the test instead of looping on.
    return -1;
  }
};

TEST_F(ArmPlayer, PlayAndHideBeforeLoadingPlaysTwiceThenHides) {
  auto arm = onScene();
  arm->playAndHide("once4", 2);
  EXPECT_EQ(arm->getCurID(), std::nullopt);  // nothing before loading
  arm->create("hero", kDir);
  EXPECT_TRUE(arm->isVisible());
  EXPECT_EQ(arm->getCurID(), std::optional<std::string>("once4"));
  int n = framesUntil([&] { return !arm->isVisible(); });
  EXPECT_NEAR(n, 16, 1);  // two cycles
  // An empty string means loaded with nothing playing, while nullopt above means not loaded yet.
  EXPECT_EQ(arm->getCurID(), std::optional<std::string>(""));  // stopped
  EXPECT_EQ(arm->getParent(), scene.get());
}

TEST_F(ArmPlayer, StoredPlayWithoutACountIsNotReplayed) {
  auto arm = onScene();
  arm->play("once4");
  arm->create("hero", kDir);
  EXPECT_EQ(arm->getCurID(), std::optional<std::string>(""));
  EXPECT_FALSE(arm->getAnimation().isPlaying());
}

TEST_F(ArmPlayer, HiddenAtLoadUntilTheFirstPlay) {
  auto arm = MyArm::newArm("hero", kDir, true);
  scene->addChild(arm);
  EXPECT_TRUE(arm->isLoaded());
  EXPECT_FALSE(arm->isVisible());
  arm->play("loop4", 1);
  EXPECT_TRUE(arm->isVisible());

  auto held = onScene();
  held->pauseAndHide();  // before loading: the stored hide
  held->create("hero", kDir);
  EXPECT_FALSE(held->isVisible());
  held->resumeAndShow();
  EXPECT_TRUE(held->isVisible());
}

TEST_F(ArmPlayer, ChainedPlayRemovesTheNodeAfterTheSecondMovement) {
  auto arm = onScene();
  arm->create("hero", kDir);
  arm->playNextAndRemove("once4", "loop4", 1, 3);
  int toSecond = framesUntil([&] { return arm->getCurID() == std::optional<std::string>("loop4"); });
  EXPECT_NEAR(toSecond, 8, 1);
  // This count starts afresh at the switch to the second movement, so it covers 3 x 8 = 24 frames
  // and leaves out the first 8.
  int removed = framesUntil([&] { return arm->getParent() == nullptr; });
  EXPECT_NEAR(removed, 24, 1);  // three loops of the second
}

TEST_F(ArmPlayer, ChainedPlayStoredBeforeLoading) {
  auto arm = onScene();
  arm->playNextAndHide("once4", "loop4", 1, 1);
  arm->create("hero", kDir);
  EXPECT_EQ(arm->getCurID(), std::optional<std::string>("once4"));
  int hidden = framesUntil([&] { return !arm->isVisible(); });
  // One cycle of each movement gives 8 + 8 = 16 frames from loading.
  EXPECT_NEAR(hidden, 16, 2);
}

TEST_F(ArmPlayer, SpeedDefaultsToOneHalf) {
  auto arm = onScene();
  arm->setSpeed(1.0f);  // stored, applied at loading
  arm->create("hero", kDir);
  EXPECT_EQ(arm->getSpeed(), 1.0f);
  arm->setSpeed(2.0f);
  arm->setSpeed();
  EXPECT_EQ(arm->getSpeed(), 0.5f);
  arm->play("once4", 1);
  // The player's own value and the animation's scale are separate readings; after a play they must
  // agree.
  EXPECT_EQ(arm->getAnimation().getSpeedScale(), 0.5f);
}

TEST_F(ArmPlayer, CountedPlayReplacesTheGivenCallback) {
  auto arm = onScene();
  int calls = 0;
  arm->setCallBack([&](engine::Armature*, engine::MovementEventType, const std::string&) { ++calls; });
  arm->create("hero", kDir);
  arm->play("loop4", 1);  // no flags: the callback stays
  // The limit of 20 frames leaves room for the 8-frame cycle, and the loop stops at the first
  // call.
  framesUntil([&] { return calls > 0; }, 20);
  EXPECT_GT(calls, 0);
  calls = 0;
  // With the last flag set, the play hides the node at its end through its own handler, which
  // takes the place of the callback above. So calls stays 0 although the movement finishes.
  arm->play("once4", 1, false, true);
  runFor(1);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(arm->isVisible());
}

TEST_F(ArmPlayer, BadCallsAreLoggedOrIgnored) {
  orv::test::LogCapture logs;
  auto early = onScene();
  early->stop();
  early->pause();
  early->resume();
  early->stopAndHide();
  EXPECT_TRUE(early->isVisible());
  early->create("hero", kDir);
  early->play(std::nullopt, 1);
  EXPECT_TRUE(logs.contains("play name nil"));
  early->playNext(std::nullopt, 1, "loop4", 1);
  // One line comes from play and one from playNext, so the four calls made before loading logged
  // nothing.
  EXPECT_EQ(logs.lines().size(), 2u);

  logs.clear();
  auto missing = onScene();
  missing->create("nothere", kDir);
  EXPECT_EQ(logs.errors().size(), 1u);  // one line for the missing animation
  missing->playAndRemove("once4", 1);
  missing->setSpeed(2.0f);
  runFor(1);
  // Still the one line from create(): plays and speed changes on a player whose animation failed
  // to load add no errors, and the counted play does not remove the node.
  EXPECT_EQ(logs.errors().size(), 1u);
  EXPECT_EQ(missing->getParent(), scene.get());
}

}  // namespace
}  // namespace orv::app
