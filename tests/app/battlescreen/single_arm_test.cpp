// The battle animation wrapper: counted plays that remove or hide it, the
// follow-up movement, the manual stop, paused poses and the battle speed.
#include <gtest/gtest.h>

#include "app/battlescreen/BattleArmFixture.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

// Plays movements on arms made by the arm manager and steps the scene frame by frame to see when
// they change, hide or leave. A counted play ends by removing the arm, hiding it or starting a
// follow-up, and a later play or pose replaces whatever was still pending. One pass of fx_1 takes
// about 8 frames, and the waits allow one frame either way. The tests keep their own pointer to
// the arm, so it can still be examined after it has left the scene.
class SingleArm : public test::BattleArmFixture {
 protected:
  UIBSingleArmPtr onScene(const std::string& name = "body") {
    auto arm = armM->createArm(kDir, name);
    scene->addChild(arm);
    return arm;
  }
};

TEST_F(SingleArm, CountedPlayRemovesAfterItsLastCompletion) {
  struct Case {
    int loops;
    int frames;
  };
  // A count of 0 still plays once, the same as 1, so both need 8 frames and a count of 2 needs 16.
  for (Case c : {Case{0, 8}, Case{1, 8}, Case{2, 16}}) {
    SCOPED_TRACE(c.loops);
    auto arm = onScene();
    // Saved up front so that the manager can be asked for this id once the arm is gone.
    int id = arm->getID();
    std::vector<std::string> ended;
    arm->play("fx_1", c.loops, true, false, [&](UIBSingleArm& a, const std::string& m) {
      EXPECT_EQ(a.getParent(), scene.get());  // called before the removal
      ended.push_back(m);
    });
    int n = framesUntil([&] { return arm->getParent() == nullptr; });
    EXPECT_NEAR(n, c.frames, 1);
    EXPECT_EQ(ended, std::vector<std::string>{"fx_1"});
    EXPECT_EQ(armM->arm(id), nullptr);
  }
}

TEST_F(SingleArm, HidingStopsAndKeepsTheNode) {
  auto arm = onScene();
  arm->play("fx_1", 0, false, true);
  EXPECT_NEAR(framesUntil([&] { return !arm->isVisible(); }), 8, 1);
  EXPECT_EQ(arm->getParent(), scene.get());
  // Hiding also stops the animation, which leaves no current movement, but the arm keeps its
  // parent and its place in the manager.
  EXPECT_EQ(arm->getCurrentMovementID(), "");
  EXPECT_EQ(armM->arm(arm->getID()), arm);
}

TEST_F(SingleArm, PlayWithoutRemovalKeepsLoopingAndIgnoresTheEndCallback) {
  auto arm = onScene();
  bool called = false;
  // With neither removal nor hiding asked for, the count of 1 does not end the movement. Forty
  // frames leave ample time for a wrong stop or callback to show.
  arm->play("stand", 1, false, false, [&](UIBSingleArm&, const std::string&) { called = true; });
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(arm->getCurrentMovementID(), "stand");
  EXPECT_FALSE(called);
}

TEST_F(SingleArm, APlainPlayKeepsTheCallersCallbackAndDropsAPendingRemoval) {
  auto arm = onScene();
  arm->play("fx_1", 0, true);
  frame();
  arm->play("stand", 1);  // the counted removal no longer applies
  // A removal left over from fx_1 would have struck after about 8 frames, well inside these 40.
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(arm->getParent(), scene.get());

  int completes = 0;
  ASSERT_TRUE(arm->setMovementEventCallFunc([&](engine::Armature*, engine::MovementEventType t, const std::string&) {
    completes += t == engine::MovementEventType::COMPLETE;
  }));
  // A play without a count must not install its own event handler, or the caller's would be lost.
  // Ten frames cover one pass of 8 but not a second, hence exactly one completion.
  arm->play("fx_1");
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(completes, 1);
}

TEST_F(SingleArm, FollowUpPlaysAfterTheCountAndCarriesTheRemoval) {
  auto arm = onScene();
  // The removal flag belongs to the follow-up: fx_1 runs twice, 2 x 8 = 16 frames, then fx_3 once,
  // and only then does the arm go.
  arm->playNext("fx_1", 2, "fx_3", 0, true);
  EXPECT_NEAR(framesUntil([&] { return arm->getCurrentMovementID() == "fx_3"; }), 16, 1);
  EXPECT_NEAR(framesUntil([&] { return arm->getParent() == nullptr; }), 8, 1);

  auto same = onScene();
  same->playNext("fx_2", 0);  // the follow-up defaults to the same movement
  // A count of 0 plus the follow-up makes two plays, so the animation reports completion after
  // about 16 frames, not after the first play.
  EXPECT_NEAR(framesUntil([&] { return same->getAnimation().isComplete(); }), 16, 1);
  EXPECT_EQ(same->getParent(), scene.get());
}

TEST_F(SingleArm, ManualStopRefusesAllButDie) {
  test::LogCapture log;
  auto arm = onScene();
  arm->play("stand", UIBSingleArm::kMaxLoopNum);
  // From here on a refused call returns false and leaves the running movement alone. The death
  // movement still gets through, along with its removal.
  arm->manualStop(true);
  EXPECT_FALSE(arm->play("run", 1));
  EXPECT_TRUE(log.contains("UIBSingleArm arm is manual stop"));
  EXPECT_FALSE(arm->playNext("run", 1));
  EXPECT_FALSE(arm->setMovementEventCallFunc([](engine::Armature*, engine::MovementEventType, const std::string&) {}));
  EXPECT_EQ(arm->getCurrentMovementID(), "stand");
  EXPECT_TRUE(arm->play("die", 0, true));
  EXPECT_EQ(arm->getCurrentMovementID(), "die");
  EXPECT_NEAR(framesUntil([&] { return arm->getParent() == nullptr; }), 8, 1);

  // A fresh arm that was never stopped, so the refusal comes from the missing name alone.
  auto other = onScene();
  EXPECT_FALSE(other->play(std::nullopt));
  EXPECT_TRUE(log.contains("UIBSingleArm play name nil"));
}

TEST_F(SingleArm, SpeedFollowsTheBattleFrameRate) {
  auto arm = onScene();
  // The animation's scale is the speed factor times 0.5: factor 1 gives 0.5 and factor 2 gives
  // 1.0.
  EXPECT_FLOAT_EQ(arm->getAnimation().getSpeedScale(), 0.5f);
  arm->setSpeed(2.0f);
  EXPECT_FLOAT_EQ(arm->getAnimation().getSpeedScale(), 1.0f);
  arm->play("stand", 1);
  EXPECT_FLOAT_EQ(arm->getAnimation().getSpeedScale(), 1.0f);  // kept across plays
  // Without an argument the factor stays at the 2 set before; setSpeedDefault is what brings it
  // back to 1.
  arm->setSpeed();
  EXPECT_FLOAT_EQ(arm->speedFactor(), 2.0f);
  arm->setSpeedDefault();
  EXPECT_FLOAT_EQ(arm->getAnimation().getSpeedScale(), 0.5f);
}

TEST_F(SingleArm, PausedPosesAndTheirResume) {
  auto arm = onScene();
  arm->play("fx_1", 0, true);  // a pending removal must not survive the pose
  arm->gotoStandAndPause(3);
  EXPECT_EQ(arm->getCurrentMovementID(), "stand");
  EXPECT_TRUE(arm->getAnimation().isPaused());
  EXPECT_EQ(arm->getAnimation().getCurrentFrameIndex(), 3);
  arm->gotoHurtAndPause();
  EXPECT_EQ(arm->getCurrentMovementID(), "hurt2_3");
  EXPECT_EQ(arm->getAnimation().getCurrentFrameIndex(), 1);
  // Resuming does not continue the hurt pose but returns to a running stand. The 40 frames also
  // outlast the 8 after which the dropped fx_1 removal would have come.
  arm->resumeByPause();
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(arm->getCurrentMovementID(), "stand");
  EXPECT_TRUE(arm->getAnimation().isPlaying());
  EXPECT_EQ(arm->getParent(), scene.get());
}

TEST_F(SingleArm, MissingArtFallsBackToTheFolderPlaceholderLoggedOnce) {
  test::LogCapture log;
  auto a = onScene("nosuch");
  auto b = onScene("nosuch");
  EXPECT_EQ(a->getArmatureName(), "placeholder");
  // The folder's placeholder is real art with movements of its own, so the flag stays false. It
  // turns true for the empty node made when even that file is absent.
  EXPECT_FALSE(a->isPlaceholder());
  int lines = 0;
  for (const auto& l : log.lines()) lines += l.find("anim/nosuch is missing") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(b->play("die", 0, true));
  EXPECT_NEAR(framesUntil([&] { return b->getParent() == nullptr; }), 8, 1);

  auto bare = armM->createArm("nowhere/", "nosuch");  // no placeholder either: an empty node
  EXPECT_TRUE(bare->isPlaceholder());
  // Accepted although there is nothing to animate, so a caller cannot tell from the result that no
  // art was shown.
  EXPECT_TRUE(bare->play("stand", 1));
  EXPECT_EQ(bare->getCurrentMovementID(), "");
}

}  // namespace
}  // namespace orv::app
