// One frame of a scene of 5,000 sprites, each running an action, on the
// headless backend (target: at most 2 ms per frame on one core).
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"

using namespace orv::engine;

static void BM_FrameOf5000ActingNodes(benchmark::State& state) {
  Director director(std::make_unique<HeadlessBackend>());
  auto scene = Scene::create();
  director.runWithScene(scene);
  auto tex = Texture::placeholder("bench.png", 8, 8);
  for (int i = 0; i < 5000; ++i) {
    auto s = Sprite::createWithTexture(tex);
    s->setPosition(static_cast<float>(i % 100) * 10, static_cast<float>(i / 100) * 10);
    s->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5, {10, 0}), FadeTo::create(0.25, 128), MoveBy::create(0.5, {-10, 0}))));
    scene->addChild(s, i % 7);
  }
  director.stepFrame(1.0 / 32);
  for (auto _ : state) director.stepFrame(1.0 / 32);
  state.counters["nodes"] = 5000;
}
BENCHMARK(BM_FrameOf5000ActingNodes)->Unit(benchmark::kMillisecond);
