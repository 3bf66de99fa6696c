// Building the mines' rules popup (type 11: one section of fourteen lines)
// headless, texts already built (target: at most 4 ms).
#include <benchmark/benchmark.h>

#include "app/common/ruleProp.h"
#include "app/uitab/common/ruleInfo.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"

using namespace orv;

static void BM_BuildTheMinesRulesPopup(benchmark::State& state) {
  auto quiet = setLogSink([](LogLevel, std::string_view) {});
  engine::Director director(std::make_unique<engine::HeadlessBackend>());
  auto scene = engine::Scene::create();
  director.runWithScene(scene);
  benchmark::DoNotOptimize(app::ruleProp().size());  // built once, as after the first use
  for (auto _ : state) {
    auto popup = app::ruleInfo::create({std::nullopt, 11, nullptr});
    scene->addChild(popup, 10);
    benchmark::DoNotOptimize(popup->rows().size());
    state.PauseTiming();  // taking it down is not part of the opening
    popup->removeFromParent();
    popup.reset();
    state.ResumeTiming();
  }
  setLogSink(quiet);
}
BENCHMARK(BM_BuildTheMinesRulesPopup)->Unit(benchmark::kMicrosecond);
