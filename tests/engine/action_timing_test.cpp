/*
 * Steps timed actions through simulated frames and checks what they leave on their node: position,
 * opacity, scale, running count and the frame a callback fires on. A test puts a node on the
 * fixture's scene, hands it an action with runAction, advances time with frame or runFor, then
 * reads the node back. Nothing moves between those calls, so the results don't depend on the
 * machine's speed. A frame of 1/32 s is exact in binary, so summed frame times carry no rounding
 * error of their own.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressTimer.h"
#include "support/EngineFixture.h"

namespace orv::engine {
namespace {

class ActionTiming : public test::EngineFixture {
 protected:
  // The scene and the returned pointer both own the node, so a test can still read it after an
  // action has removed it from the scene.
  NodePtr onScene() {
    auto n = Node::create();
    scene->addChild(n);
    return n;
  }
};

// Time left over when a step ends must go to the next one. If each step began on a fresh frame,
// the steps would take 4, 13 and 7 frames and the call would come on frame 24 instead of 23.
TEST_F(ActionTiming, SequenceCarriesTimeFromOneStepToTheNext) {
  // The notice splash: fade in 0.1 s, hold 0.4 s, fade out 0.2 s, then a call.
  auto n = onScene();
  int calledAtFrame = -1;
  int frameNo = 0;
  n->runAction(Sequence::create(FadeIn::create(0.1), DelayTime::create(0.4), FadeOut::create(0.2),
                                CallFunc::create([&] { calledAtFrame = frameNo; }), RemoveSelf::create()));
  // The removal ends the loop; the bound of 40 frames keeps a sequence that never finishes from
  // hanging the test.
  while (frameNo < 40 && n->getParent()) {
    ++frameNo;
    frame(1.0 / 32);
    if (frameNo == 20) {  // 0.625 s: 0.125 s into the 0.2 s fade-out
      EXPECT_EQ(n->getOpacity(), static_cast<uint8_t>(std::lround(255 * (1 - 0.125 / 0.2))));
    }
  }
  // 0.7 s is reached on frame 23 (22.4 frames of 1/32 s), in the same frame as the removal.
  EXPECT_EQ(calledAtFrame, 23);
  EXPECT_EQ(n->getParent(), nullptr);
  EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(ActionTiming, TweensAreLinearAndExactAtTheirEnd) {
  struct Case {
    const char* name;
    std::function<ActionPtr()> make;
    std::function<void(Node&, double)> check;  // t = share of the duration done
  };
  // Each check takes a new node's defaults as the start: position 0, scale 1, rotation 0, white.
  std::vector<Case> cases = {
      {"MoveBy", [] { return MoveBy::create(1.0, {100, -50}); },
       [](Node& n, double t) {
         EXPECT_NEAR(n.getPositionX(), 100 * t, 1e-3);
         EXPECT_NEAR(n.getPositionY(), -50 * t, 1e-3);
       }},
      {"ScaleTo", [] { return ScaleTo::create(1.0, 3.0f); },
       [](Node& n, double t) { EXPECT_NEAR(n.getScaleX(), 1 + 2 * t, 1e-4); }},
      {"RotateBy", [] { return RotateBy::create(1.0, 720); },
       [](Node& n, double t) { EXPECT_NEAR(n.getRotation(), 720 * t, 1e-2); }},
      {"TintTo", [] { return TintTo::create(1.0, {0, 0, 0}); },
       [](Node& n, double t) { EXPECT_NEAR(n.getColor().r, 255 * (1 - t), 1.0); }},
      {"JumpBy", [] { return JumpBy::create(1.0, {80, 0}, 40, 2); },
       [](Node& n, double t) {
         EXPECT_NEAR(n.getPositionX(), 80 * t, 1e-3);
         // Two jumps share the duration, each a parabola 40 high. At t = 0.25 the first is
         // halfway, frac is 0.5 and y is 40; at t = 0.5 the node is back at 0.
         double frac = std::fmod(t * 2, 1.0);
         if (t >= 1) frac = 0;
         EXPECT_NEAR(n.getPositionY(), 40 * 4 * frac * (1 - frac), 1e-3);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto n = onScene();
    n->runAction(c.make());
    // Eight frames run past the one-second end with t held at 1, so an overshoot or a late change
    // to the end value would show.
    for (int f = 1; f <= 40; ++f) {
      frame(1.0 / 32);
      c.check(*n, std::min(1.0, f / 32.0));
    }
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(ActionTiming, RepeatAndSpawnAndSpeedCombineDurations) {
  auto n = onScene();
  int calls = 0;
  // The calls fall due at 0.25, 0.5 and 0.75 s, so the later run of a whole second may add only
  // one.
  n->runAction(Repeat::create(Sequence::create(DelayTime::create(0.25), CallFunc::create([&] { ++calls; })), 3));
  runFor(0.5);
  EXPECT_EQ(calls, 2);
  runFor(1.0);
  EXPECT_EQ(calls, 3);

  auto m = onScene();
  // A spawn lasts as long as its longest part, here 1 s, which double speed brings down to 0.5 s.
  // After 0.25 s the inner clock is at 0.5 s: the fade is complete and the move half done.
  m->runAction(Speed::create(Spawn::create(MoveBy::create(1.0, {64, 0}), FadeOut::create(0.5)), 2.0));
  runFor(0.25);  // half of the move at double speed
  EXPECT_NEAR(m->getPositionX(), 32, 1e-3);
  EXPECT_EQ(m->getOpacity(), 0);
  runFor(0.25);
  EXPECT_NEAR(m->getPositionX(), 64, 1e-3);
  EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
}

// A round that takes no time never uses up the frame's time, so repeating until it is spent would
// never return.
TEST_F(ActionTiming, RepeatForeverOfAZeroLengthActionRunsOncePerFrame) {
  auto n = onScene();
  int calls = 0;
  n->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0))));
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(calls, 10);
}

TEST_F(ActionTiming, StopsByHandleAndTagAndAll) {
  auto n = onScene();
  ActionHandle a = n->runAction(MoveBy::create(1, {10, 0}));
  auto tagged = FadeOut::create(1);
  tagged->setTag(9);
  n->runAction(std::move(tagged));
  n->runAction(ScaleTo::create(1, 2.0f));
  EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
  n->stopAction(a);
  n->stopActionByTag(9);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  EXPECT_FALSE(n->getActionByTag(9));
  n->stopAllActions();
  // No frame ran before the stops, so an action still alive would show itself here by moving or
  // scaling the node.
  frame();
  EXPECT_EQ(n->getPositionX(), 0);
  EXPECT_EQ(n->getScale(), 1);
}

TEST_F(ActionTiming, ActionsWaitWhileTheNodeIsOffSceneOrPausedAndDieWithIt) {
  auto n = Node::create();
  n->runAction(MoveBy::create(1, {32, 0}));
  frame();
  EXPECT_EQ(n->getPositionX(), 0);  // not on the running scene
  scene->addChild(n);
  // One frame of 1/32 s moves the node 1 point; 2 would mean that the frame spent off the scene
  // had been counted.
  frame();
  EXPECT_NEAR(n->getPositionX(), 1, 1e-4);
  n->pause();
  frame();
  EXPECT_NEAR(n->getPositionX(), 1, 1e-4);
  n->resume();

  bool called = false;
  {
    auto doomed = onScene();
    doomed->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { called = true; })));
    doomed->removeFromParent();  // the last owner lets go: the action goes with the node
  }
  runFor(0.5);
  EXPECT_FALSE(called);
}

TEST_F(ActionTiming, CallbackMayStopItsOwnSequenceOrDestroyItsNode) {
  auto n = onScene();
  int after = 0;
  // The callbacks capture raw pointers, since a shared one held by the node's own action would
  // keep the node alive in a cycle.
  n->runAction(Sequence::create(CallFunc::create([raw = n.get()] { raw->stopAllActions(); }),
                                CallFunc::create([&] { ++after; })));
  auto m = onScene();
  m->runAction(Sequence::create(CallFunc::create([raw = m.get()] { raw->removeFromParent(); }),
                                CallFunc::create([&] { ++after; })));
  // This leaves the scene as the only owner, so the callback's removal destroys the node while its
  // own sequence is running.
  m.reset();
  frame();
  frame();
  EXPECT_EQ(after, 0);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, GlobalTimeScaleSpeedsActionsAndTimers) {
  auto n = onScene();
  n->runAction(MoveBy::create(1.0, {100, 0}));
  int ticks = 0;
  director->scheduler().schedule([&](float) { ++ticks; }, 0.5);
  // The scale is set after both have started, so it must reach running ones too: 0.5 s becomes 1
  // s, enough for the full move and two ticks of 0.5 s.
  director->setTimeScale(2.0);
  runFor(0.5);
  EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
  EXPECT_EQ(ticks, 2);
}

TEST_F(ActionTiming, ProgressToMovesABarTimer) {
  auto bar = ProgressTimer::create(Sprite::create("res/missing/bar.png"));
  bar->setType(ProgressTimer::Type::Bar);
  // With the midpoint at the left edge and change along x only, the bar grows rightwards at full
  // height.
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(20);
  scene->addChild(bar);
  bar->runAction(ProgressTo::create(1.0, 70));
  runFor(0.5);
  EXPECT_NEAR(bar->getPercentage(), 45, 1e-3);
  Rect vis = bar->visibleBarRect();
  EXPECT_NEAR(vis.size.width, 64 * 0.45, 1e-3);
  EXPECT_NEAR(vis.minX(), 0, 1e-4);
  EXPECT_NEAR(vis.size.height, 64, 1e-4);
  runFor(0.5);
  EXPECT_NEAR(bar->getPercentage(), 70, 1e-3);
}

TEST_F(ActionTiming, ShakeReturnsTheNodeToItsPlaceAndLeavesTheSharedRandomSequenceAlone) {
  Random before = runtime.random;  // the battle's rolls share this sequence
  auto n = onScene();
  n->setPosition(50, 60);
  n->runAction(Shake::create(0.3, 5, 3));
  bool moved = false;
  for (int i = 0; i < 5; ++i) {
    frame();
    Vec2 p = n->getPosition();
    EXPECT_LE(std::fabs(p.x - 50), 5.0f);
    EXPECT_LE(std::fabs(p.y - 60), 3.0f);
    moved = moved || p != Vec2(50, 60);
  }
  EXPECT_TRUE(moved);
  runFor(0.3);
  EXPECT_EQ(n->getPosition(), Vec2(50, 60));
  // The copy taken before the shake draws the same next number only if the shake took none from
  // the shared sequence.
  EXPECT_EQ(runtime.random.below(1 << 30), before.below(1 << 30));
}

}  // namespace
}  // namespace orv::engine
