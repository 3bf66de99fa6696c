// From nothing to the first drawn frame of the client on the headless
// backend: director, core services, the scene loader and the main scene
// (target: at most 150 ms).
#include <benchmark/benchmark.h>

#include "ClientBenchRig.h"
#include "app/ClientApp.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"

using namespace orv;

static void BM_HeadlessClientStartToMainScene(benchmark::State& state) {
  bench::ClientBenchRig rig("orvane-bench-start");
  for (auto _ : state) {
    CQzNetModule module;
    engine::Director director(std::make_unique<engine::HeadlessBackend>());
    std::vector<std::string> faults;
    auto client = app::ClientApp::start(director, module, faults);
    if (!client) {
      state.SkipWithError("the client did not start");
      break;
    }
    // The loader fades in, waits a frame, loads nothing and fades to the main scene.
    for (int i = 0; i < 80 && director.getRunningScene()->getName() != "MainScene"; ++i) director.stepFrame(1.0 / 32);
    benchmark::DoNotOptimize(director.getTotalFrames());
  }
}
BENCHMARK(BM_HeadlessClientStartToMainScene)->Unit(benchmark::kMillisecond);
