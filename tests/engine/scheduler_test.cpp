/*
 * Pins down when scheduler timers fire as simulated frames advance the clock. Callbacks count
 * their firings, and some add up the dt they receive, so both the rate and the reported time are
 * checked. Timers on the scheduler are compared with timers bound to a node, which follow that
 * node's pausing and destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "support/EngineFixture.h"

namespace orv::engine {
namespace {

class SchedulerTest : public test::EngineFixture {};

TEST_F(SchedulerTest, RepeatingTimerKeepsItsRateAtAnyFrameRate) {
  struct Case {
    double interval, frame;
    int expected;  // firings in one second
  };
  // A firing waits for a frame, but the lateness must not pile up: 1/24 against frames of 1/32
  // still gives 24. An interval of 0.3 fits three times into a second, and 0 means once a frame.
  for (Case c : {Case{1.0 / 24, 1.0 / 32, 24}, Case{1.0 / 24, 1.0 / 48, 24}, Case{0.3, 1.0 / 32, 3},
                 Case{0.05, 1.0 / 48, 20}, Case{0, 1.0 / 32, 32}}) {
    SCOPED_TRACE(c.interval);
    int n = 0;
    double handed = 0;
    TimerId id = director->scheduler().schedule(
        [&](float dt) {
          ++n;
          handed += dt;
        },
        c.interval);
    runFor(1.0, c.frame);
    EXPECT_EQ(n, c.expected);
    // The callback refers to this round's locals, so it must be gone before they go out of scope.
    director->scheduler().unschedule(id);
    EXPECT_NEAR(handed, 1.0, c.interval + c.frame);  // dt is the time since the previous firing
  }
}

// The time scale speeds scaled timers up; an unscaled timer keeps the
// frames' own time (the battle engine's frame, which speeds up only by its
// own request).
TEST_F(SchedulerTest, TheTimeScaleLeavesUnscaledTimersAlone) {
  director->setTimeScale(2.3);
  int scaled = 0, unscaled = 0;
  double handed = 0;
  director->scheduler().schedule([&](float) { ++scaled; }, 1.0 / 12);
  const TimerId id = director->scheduler().scheduleUnscaled(
      [&](float dt) {
        ++unscaled;
        handed += dt;
      },
      1.0 / 12);
  runFor(1.0, 1.0 / 48);
  EXPECT_EQ(unscaled, 12);
  EXPECT_NEAR(handed, 1.0, 1.0 / 12);
  EXPECT_GT(scaled, 12 * 2);  // once a frame at most: 2.3 x 12 = 27.6 is fired 27 times
  director->scheduler().unschedule(id);
  EXPECT_FALSE(director->scheduler().isScheduled(id));
}

TEST_F(SchedulerTest, GlobalTimersIgnoreNodePauseButNodeTimersPauseWithTheirNode) {
  auto layer = Node::create();
  scene->addChild(layer);
  int global = 0, bound = 0;
  director->scheduler().schedule([&](float) { ++global; }, 0.1);
  layer->schedule([&](float) { ++bound; }, 0.1, "tick");
  runFor(0.5);
  layer->pauseRecursive();
  runFor(0.5);
  EXPECT_EQ(global, 10);
  EXPECT_EQ(bound, 5);
  layer->resumeRecursive();
  // Two more firings, 5 to 7: the half second spent paused is not made up.
  runFor(0.2);
  EXPECT_EQ(bound, 7);
}

TEST_F(SchedulerTest, OneShotAndFiniteRepeatsAndCancellationFromInside) {
  auto& s = director->scheduler();
  int once = 0, thrice = 0, selfStop = 0;
  s.scheduleOnce([&](float) { ++once; }, 0.25);
  // The last argument counts repeats after the first firing, so 2 gives three firings.
  s.schedule([&](float) { ++thrice; }, 0.1, 2);
  // Declared first and captured by reference, because the callback needs the value that schedule
  // returns only after the lambda is built.
  TimerId id = 0;
  id = s.schedule(
      [&](float) {
        if (++selfStop == 2) s.unschedule(id);
      },
      0);
  runFor(1.0);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(thrice, 3);
  EXPECT_EQ(selfStop, 2);
  EXPECT_FALSE(s.isScheduled(id));
}

TEST_F(SchedulerTest, NodeTimerKeyReplacesAndNodeDestructionCancels) {
  int a = 0, b = 0;
  {
    // The block ends the local reference after removeFromParent ends the scene's, so the node is
    // destroyed before time runs on. A surviving timer would take b from 3 to 6.
    auto n = Node::create();
    scene->addChild(n);
    n->schedule([&](float) { ++a; }, 0.1, "k");
    n->schedule([&](float) { ++b; }, 0.1, "k");  // same key: replaces
    runFor(0.3);
    n->removeFromParent();
  }
  runFor(0.3);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 3);
}

TEST_F(SchedulerTest, ALongStallFiresOnceInsteadOfABurst) {
  int n = 0;
  director->scheduler().schedule([&](float) { ++n; }, 0.3);
  // Five seconds hold 16 whole intervals of 0.3, yet only one firing is allowed.
  frame(5.0);
  EXPECT_EQ(n, 1);
  // Just over one interval later comes exactly one more, so the missed firings were dropped, not
  // queued.
  runFor(0.31);
  EXPECT_EQ(n, 2);
}

}  // namespace
}  // namespace orv::engine
