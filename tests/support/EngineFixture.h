#pragma once
// A headless director on a virtual clock with a running scene. Frames are
// stepped explicitly; every timed rule runs exactly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "support/VirtualRuntime.h"
#include "support/WorldBox.h"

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
  // A finger's tap at the middle of what a person sees of `node`: its box on
  // the screen, cut by the clipping panels it lies in and by the screen's
  // edges. It goes through the touch dispatcher, so whatever lies over the
  // node takes it, as it would take the finger.
  void tapNode(const engine::Node& node, int id = 0) {
    const engine::Size screen = director->getVisibleSize();
    const engine::Vec2 c = boxCentre(seenBox(node).intersection({0, 0, screen.width, screen.height}));
    tap(c.x, c.y, id);
  }
  // The same on the node of that name anywhere in the running scene; false,
  // and the test fails, when there is none.
  bool tapWidget(std::string_view name, int id = 0) {
    const engine::Node* node = scene->seekByName(name);
    if (!node) {
      ADD_FAILURE() << "no widget named " << name << " to tap";
      return false;
    }
    tapNode(*node, id);
    return true;
  }

  // A check a test runs after every frame it steps (a walk through screens).
  std::function<void()> afterEachFrame;
  VirtualRuntime runtime;
  std::unique_ptr<engine::Director> director;
  engine::ScenePtr scene;
};

}  // namespace orv::test
