// From nothing to the first drawn frame of an empty scene on the headless
// backend (target: at most 150 ms).
#include <benchmark/benchmark.h>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"

using namespace orv::engine;

static void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Director director(std::make_unique<HeadlessBackend>());
    auto scene = Scene::create();
    director.runWithScene(scene);
    director.stepFrame(1.0 / 32);
    benchmark::DoNotOptimize(director.getTotalFrames());
  }
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);
