#include <gtest/gtest.h>

#include "ArmatureFixture.h"
#include "support/LogCapture.h"

namespace orv::engine {
namespace {

using Playback = test::ArmatureFixture;
using E = MovementEventType;
using Events = std::vector<std::pair<int, E>>;
constexpr int kForever = ArmatureAnimation::kLoopForever;

TEST_F(Playback, LoopCountsGiveExactCompletionTimes) {
  struct Case {
    const char* movement;
    int loop;
    Events expected;  // over 13 frames; a cycle is 4 frames
  };
  const Events forever = {{1, E::START}, {4, E::LOOP_COMPLETE}, {8, E::LOOP_COMPLETE}, {12, E::LOOP_COMPLETE}};
  const std::vector<Case> cases = {
      {"once4", 0, {{1, E::START}, {4, E::COMPLETE}}},
      {"once4", 1, {{1, E::START}, {4, E::COMPLETE}}},
      {"once4", 3, {{1, E::START}, {4, E::LOOP_COMPLETE}, {8, E::LOOP_COMPLETE}, {12, E::COMPLETE}}},
      {"once4", -1, {{1, E::START}, {4, E::COMPLETE}}},  // the file says once
      {"loop4", -1, forever},                            // the file says loop
      {"loop4", 0, {{1, E::START}, {4, E::COMPLETE}}},   // an explicit count wins
      {"once4", kForever, forever},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.movement) + " loop " + std::to_string(c.loop));
    auto a = makeOnScene();
    test::MovementLog log;
    log.attach(*a);
    a->getAnimation().play(c.movement, c.loop);
    EXPECT_EQ(a->getAnimation().getCurrentMovementID(), c.movement);
    EXPECT_EQ(record(log, 13), c.expected);
    bool ended = c.expected.back().second == E::COMPLETE;
    EXPECT_EQ(a->getAnimation().isPlaying(), !ended);
    EXPECT_EQ(a->getAnimation().getCurrentMovementID(), ended ? "" : c.movement);
    a->removeFromParent();
  }
}

TEST_F(Playback, SpeedScaleAndTimeScaleStretchTime) {
  struct Case {
    float speed;
    double timeScale;
    int completeAt;  // frame of COMPLETE for a 4-frame movement
  };
  for (const auto& c : std::vector<Case>{{1, 1, 4}, {0.5f, 1, 8}, {2, 1, 2}, {0.75f, 1, 6}, {1, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " time scale " << c.timeScale);
    director->setTimeScale(c.timeScale);
    auto a = makeOnScene();
    test::MovementLog log;
    log.attach(*a);
    a->getAnimation().setSpeedScale(c.speed);
    a->getAnimation().play("once4", 0);
    auto events = record(log, 10);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), std::make_pair(c.completeAt, E::COMPLETE));
    a->removeFromParent();
  }
  director->setTimeScale(1);

  // Made at 24 frames a second, shown at 32: 24/32 plays it at its own rate.
  auto a = makeOnScene();
  EXPECT_FLOAT_EQ(a->getAnimation().naturalSpeedScale(), 0.75f);
  test::LogCapture logs;
  a->getAnimation().setSpeedScale(-1);
  EXPECT_FLOAT_EQ(a->getAnimation().getSpeedScale(), 1.0f);
  EXPECT_FALSE(logs.errors().empty());
}

TEST_F(Playback, PausingTheAnimationOrTheNodeHoldsTheMovement) {
  auto a = makeOnScene();
  test::MovementLog log;
  log.attach(*a);
  a->getAnimation().play("move", 0);
  auto events = record(log, 12, [&](int i) {
    if (i == 3) a->getAnimation().pause();  // frames 3, 4 held
    if (i == 5) a->getAnimation().resume();
    if (i == 6) a->pause();                 // the node: frames 6, 7 held
    if (i == 8) a->resume();
  });
  // 10 frames of movement need 14 frames with 4 held.
  EXPECT_TRUE(std::find(events.begin(), events.end(), std::make_pair(12, E::COMPLETE)) == events.end());
  EXPECT_EQ(a->getAnimation().getCurrentFrameIndex(), 8);
  EXPECT_TRUE(a->getAnimation().isPlaying());
  a->getAnimation().pause();
  EXPECT_FALSE(a->getAnimation().isPlaying());
  EXPECT_EQ(a->getAnimation().getCurrentMovementID(), "move");  // paused is still current
  a->getAnimation().resume();
  log.now = 13;
  frame();
  log.now = 14;
  frame();
  EXPECT_EQ(log.events.back(), std::make_pair(14, E::COMPLETE));
}

TEST_F(Playback, GoingToAFrameShowsThatPose) {
  auto a = makeOnScene();
  Bone* body = a->getBone("body");
  ASSERT_NE(body, nullptr);
  struct Case {
    const char* movement;
    int frame;
    float x, rotation;
    uint8_t opacity;
    int display;
  };
  const std::vector<Case> cases = {
      {"move", 0, 0, 0, 255, 0},     {"move", 5, 50, 45, 155, 0},  {"move", 10, 100, 90, 55, 0},
      {"swap", 1, 10, 0, 255, 0},    {"swap", 2, 20, 0, 255, 1},   {"swap", 3, 20, 0, 255, 1},  // held
      {"swap", 4, 40, 0, 255, 1},    {"swap", 0, 0, 0, 255, 0},    {"once4", 2, 0, 0, 255, 0},  // setup pose
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.movement) + " frame " + std::to_string(c.frame));
    a->getAnimation().play(c.movement, 0);
    a->getAnimation().gotoAndPause(c.frame);
    runFor(3.0 / 32);  // paused: nothing moves
    EXPECT_FLOAT_EQ(body->getPositionX(), c.x);
    EXPECT_FLOAT_EQ(body->getRotation(), c.rotation);
    EXPECT_EQ(body->getOpacity(), c.opacity);
    EXPECT_EQ(body->getCurrentDisplayIndex(), c.display);
    EXPECT_EQ(a->getAnimation().getCurrentFrameIndex(), c.frame);
    EXPECT_FALSE(a->getAnimation().isPlaying());
  }

  // gotoAndPlay plays on from there: 5 frames left of "move".
  test::MovementLog log;
  log.attach(*a);
  a->getAnimation().play("move", 0);
  a->getAnimation().gotoAndPlay(5);
  auto events = record(log, 6);
  EXPECT_EQ(events.back(), std::make_pair(5, E::COMPLETE));
  EXPECT_FLOAT_EQ(body->getPositionX(), 100);  // the last pose is held

  // The hand (at x 10 on the body) turns with the body: at frame 10 the body
  // stands at x 100 turned 90 degrees clockwise, so the hand hangs below it.
  // (Node space: the skeleton origin sits at (2, 1) of the content box.)
  a->getAnimation().play("move", 0);
  EXPECT_NEAR(a->getBonesBoundingBox().maxX(), 13, 1e-3);
  a->getAnimation().gotoAndPause(10);
  Rect moved = a->getBonesBoundingBox();
  EXPECT_NEAR(moved.maxX(), 103, 1e-3);
  EXPECT_NEAR(moved.minY(), -10, 1e-3);
}

TEST_F(Playback, FrameEventsAddedAtRunTimeFireAtTheirFrames) {
  auto stars = makeOnScene();
  stars->setVisible(false);
  std::vector<std::pair<int, int>> fired;  // (director frame, event frame)
  int now = 0;
  stars->getAnimation().setFrameEventCallFunc([&](Armature*, const FrameEvent& e) {
    EXPECT_EQ(e.movementID, "events");
    if (e.name == "star") fired.emplace_back(now, e.frame);  // the file's own "file" event aside
  });
  stars->getAnimation().setSpeedScale(0.75f);
  stars->getAnimation().play("events", 0);
  for (int f : {2, 5, 10}) stars->getAnimation().addFrameEvent("events", f, "star");
  stars->getAnimation().addFrameEvent("events", 13, "star");  // beyond the movement: refused
  stars->getAnimation().addFrameEvent("nothing", 1, "star");
  for (now = 1; now <= 20; ++now) frame();
  // Frame f is reached at the first director frame n with 0.75 n >= f.
  EXPECT_EQ(fired, (std::vector<std::pair<int, int>>{{3, 2}, {7, 5}, {14, 10}}));
}

TEST_F(Playback, FrameEventsRepeatEachCycleAndOneAddedBehindThePlayheadWaitsForTheNext) {
  auto a = makeOnScene();
  std::vector<std::pair<int, std::string>> fired;
  int now = 0;
  a->getAnimation().setFrameEventCallFunc([&](Armature*, const FrameEvent& e) {
    fired.emplace_back(now, e.name);
    if (e.name == "file") {
      ASSERT_NE(e.bone, nullptr);
      EXPECT_EQ(e.bone->getBoneName(), "body");
    }
  });
  a->getAnimation().play("events", 2);  // 12 frames, twice
  for (now = 1; now <= 24; ++now) {
    if (now == 4) a->getAnimation().addFrameEvent("events", 2, "late");  // frame 2 already passed
    frame();
  }
  EXPECT_EQ(fired, (std::vector<std::pair<int, std::string>>{{1, "file"}, {13, "file"}, {14, "late"}}));
}

TEST_F(Playback, CallbacksMayRemoveOrReplayTheArmature) {
  // Removed and released from its COMPLETE callback.
  {
    auto a = makeOnScene();
    std::weak_ptr<Armature> watch = a;
    int completes = 0;
    a->getAnimation().setMovementEventCallFunc([&](Armature* self, E type, const std::string&) {
      if (type != E::COMPLETE) return;
      ++completes;
      self->removeFromParent();
      a.reset();  // the last reference goes while the step runs
    });
    a->getAnimation().play("once4", 0);
    runFor(8.0 / 32);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(watch.expired());
  }
  // Removed from a frame event: later events of the same step do not fire.
  {
    auto a = makeOnScene();
    std::vector<std::string> fired;
    a->getAnimation().setFrameEventCallFunc([&](Armature* self, const FrameEvent& e) {
      fired.push_back(e.name);
      if (e.name == "first") self->removeFromParent();
    });
    a->getAnimation().addFrameEvent("events", 2, "first");
    a->getAnimation().addFrameEvent("events", 3, "second");
    a->getAnimation().setSpeedScale(4);
    a->getAnimation().play("events", 0);
    a.reset();
    runFor(4.0 / 32);
    EXPECT_EQ(fired, (std::vector<std::string>{"file", "first"}));
  }
  // Chained from COMPLETE: the next movement starts on the following step,
  // and a callback may replace itself.
  {
    auto a = makeOnScene();
    test::MovementLog log;
    a->getAnimation().setMovementEventCallFunc([&](Armature* self, E type, const std::string& id) {
      log.events.emplace_back(log.now, type);
      if (type == E::COMPLETE && id == "once4") {
        self->getAnimation().play("loop4", 0);
        log.attach(*self);
      }
    });
    a->getAnimation().play("once4", 0);
    auto events = record(log, 9);
    EXPECT_EQ(events, (Events{{1, E::START}, {4, E::COMPLETE}, {5, E::START}, {8, E::COMPLETE}}));
  }
}

TEST_F(Playback, TakenOffTheSceneAndPutBackItPlaysOn) {
  auto a = makeOnScene();
  a->getAnimation().play("move", 0);
  runFor(3.0 / 32);
  a->removeFromParent();  // cleanup drops the node's timers
  runFor(3.0 / 32);
  EXPECT_EQ(a->getAnimation().getCurrentFrameIndex(), 3);
  scene->addChild(a);
  runFor(2.0 / 32);
  EXPECT_EQ(a->getAnimation().getCurrentFrameIndex(), 5);
}

TEST_F(Playback, UnknownMovementsAndStopAreHandled) {
  auto a = makeOnScene();
  test::LogCapture logs;
  a->getAnimation().play("fly", 0);
  EXPECT_TRUE(logs.contains("fly"));
  a->getAnimation().playWithIndex(9);
  EXPECT_EQ(a->getAnimation().getCurrentMovementID(), "");
  a->getAnimation().playWithIndex(1);
  EXPECT_EQ(a->getAnimation().getCurrentMovementID(), "loop4");
  EXPECT_TRUE(a->getAnimation().hasMovement("swap"));
  EXPECT_EQ(a->getAnimation().getMovementCount(), 5);

  test::MovementLog log;
  log.attach(*a);
  frame();
  a->getAnimation().stop();
  runFor(8.0 / 32);
  EXPECT_EQ(log.events, (Events{{0, E::START}}));
  EXPECT_EQ(a->getAnimation().getCurrentMovementID(), "");
  EXPECT_FALSE(a->getAnimation().isPlaying());
}

}  // namespace
}  // namespace orv::engine
