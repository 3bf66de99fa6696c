/*
 * Steps a director through virtual frames and checks what each frame does: scene changes with a
 * fade, timers and pollers, the peer wait, and the handlers for lifecycle and the back key.
 * Requests such as replaceScene() take effect only when a frame runs, so the tests look at the
 * state both before and after frame() or runFor(). The last test reads the renderer's statistics
 * for a missing image.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/core/NodeInternals.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace orv::engine {
namespace {

class DirectorTest : public test::EngineFixture {};

TEST_F(DirectorTest, FadedReplacementEntersTheNewSceneAtOnceAndRetiresTheOldAtTheEnd) {
  auto next = Scene::create();
  std::vector<std::string> log;
  scene->setOnExitCallback([&] { log.push_back("old exit"); });
  next->setOnEnterCallback([&] { log.push_back("new enter"); });
  int oldTicks = 0;
  scene->schedule([&](float) { ++oldTicks; }, 0, "tick");
  director->replaceScene(next, 0.6, Color3B::white());
  EXPECT_EQ(director->getRunningScene(), scene.get());  // applied at the next frame
  frame();
  EXPECT_EQ(director->getRunningScene(), next.get());
  EXPECT_TRUE(director->isInTransition());
  EXPECT_EQ(log, (std::vector<std::string>{"new enter"}));
  // Even with the frame above, the fade is still short of its 0.6 seconds here; the next 0.2
  // seconds take it past the end.
  runFor(0.5);
  EXPECT_TRUE(director->isInTransition());
  runFor(0.2);
  EXPECT_FALSE(director->isInTransition());
  EXPECT_EQ(log, (std::vector<std::string>{"new enter", "old exit"}));
  int ticksAtEnd = oldTicks;
  runFor(0.2);
  EXPECT_EQ(oldTicks, ticksAtEnd);  // the old scene was cleaned up
}

TEST_F(DirectorTest, PauseStopsTimersButPollersRun) {
  int polls = 0, ticks = 0;
  director->addFramePoller([&] { ++polls; });
  director->scheduler().schedule([&](float) { ++ticks; }, 0);
  director->pause();
  runFor(0.25);
  director->resume();
  runFor(0.25);
  // Each quarter second is 8 frames. Pollers run in both halves, 16 times in all, while the timer
  // with interval 0 ticks once per frame only after the resume, 8 times.
  EXPECT_EQ(polls, 16);
  EXPECT_EQ(ticks, 8);
}

// A virtual-clock run hands each drawn frame's length to the peer wait, after
// the frame and its clock step; the real-time loop paces itself and never calls it.
TEST_F(DirectorTest, VirtualFramesOfferTheirLengthToThePeerWait) {
  std::vector<std::string> order;
  director->addFramePoller([&] { order.push_back("frame"); });
  director->setPeerWait([&](double s) { order.push_back("wait " + std::to_string(s)); });
  director->setAnimationInterval(0.25);
  // Each frame first steps the clock, then runs the pollers, then offers its length to the wait.
  // Two frames therefore log clock, frame, wait twice over.
  director->run(2, [&](double dt) { order.push_back("clock " + std::to_string(dt)); });
  const std::string w = "wait " + std::to_string(0.25), c = "clock " + std::to_string(0.25);
  EXPECT_EQ(order, (std::vector<std::string>{c, "frame", w, c, "frame", w}));
  // With the wait cleared and an empty clock callback below, only the poller is left to write to
  // the list.
  director->setPeerWait(nullptr);
  order.clear();
  director->run(3, [](double) {});  // the frame count goes on from 2
  EXPECT_EQ(order, std::vector<std::string>{"frame"});
}

TEST_F(DirectorTest, LifecycleHandlersRunOncePerChange) {
  int bg = 0, fg = 0;
  director->setLifecycleHandlers([&] { ++bg; }, [&] { ++fg; });
  director->enterBackground();
  // The director is already in the background, so this second call must not run the handler again.
  director->enterBackground();
  director->enterForeground();
  director->enterForeground();
  EXPECT_EQ(bg, 1);
  EXPECT_EQ(fg, 1);
}

TEST_F(DirectorTest, TheBackKeyReachesItsOneHandlerEachPress) {
  director->injectBackKey();  // no handler: nothing
  int presses = 0;
  director->setBackKeyHandler([&] { ++presses; });
  director->injectBackKey();
  director->injectBackKey();
  EXPECT_EQ(presses, 2);
  // A handler may take itself away while it runs.
  director->setBackKeyHandler([&] {
    ++presses;
    // This replaces the very function that is running, so the director must keep the callable
    // alive until the call returns. The next press then finds no handler, and the count stops at
    // 3.
    director->setBackKeyHandler(nullptr);
  });
  director->injectBackKey();
  director->injectBackKey();
  EXPECT_EQ(presses, 3);
}

TEST_F(DirectorTest, MissingImageDrawsALabelledPlaceholderAndLogsOnce) {
  test::LogCapture logs;
  auto a = Sprite::create("res/common/texture/not_there.png");
  auto b = Sprite::create("res/common/texture/not_there.png");
  scene->addChild(a);
  scene->addChild(b);
  frame();
  auto& stats = director->renderer().stats();
  // Both sprites draw their own placeholder, although the shared path is logged only once.
  EXPECT_EQ(stats.placeholders, 2);
  EXPECT_EQ(stats.placeholderLabels.front(), "res/common/texture/not_there.png");
  int lines = 0;
  for (auto& l : logs.errors()) lines += l.find("not_there.png") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // A missing image still gives its node a size, 64 by 64, rather than an empty one.
  EXPECT_EQ(a->getContentSize(), Size(64, 64));
}

}  // namespace
}  // namespace orv::engine
