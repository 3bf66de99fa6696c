#pragma once
// A headless director on a virtual clock with a running scene. Frames are
// stepped explicitly; every timed rule runs exactly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "support/VirtualRuntime.h"

namespace orv::test {

class EngineFixture : public ::testing::Test {
 protected:
  explicit EngineFixture(engine::HeadlessOptions options = {}) {
    director = std::make_unique<engine::Director>(std::make_unique<engine::HeadlessBackend>(options));
    scene = engine::Scene::create();
    director->runWithScene(scene);
  }
  ~EngineFixture() override { director.reset(); }

  // One frame of `dt` seconds on the virtual clock, then `afterEachFrame`.
  void frame(double dt = 1.0 / 32.0) {
    runtime.clock.advance(dt);
    director->stepFrame(dt);
    if (afterEachFrame) afterEachFrame();
  }
  // Frames of `dt` until `seconds` have passed (rounded up to whole frames).
  void runFor(double seconds, double dt = 1.0 / 32.0) {
    int n = static_cast<int>(seconds / dt + 0.999999);
    for (int i = 0; i < n; ++i) frame(dt);
  }
  void touch(engine::TouchPhase phase, float x, float y, int id = 0) {
    director->injectTouch(phase, id, {x, y});
  }
  void tap(float x, float y, int id = 0) {
    touch(engine::TouchPhase::Began, x, y, id);
    touch(engine::TouchPhase::Ended, x, y, id);
  }

  // A check a test runs after every frame it steps (a walk through screens).
  std::function<void()> afterEachFrame;
  VirtualRuntime runtime;
  std::unique_ptr<engine::Director> director;
  engine::ScenePtr scene;
};

}  // namespace orv::test
