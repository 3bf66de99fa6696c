// The lotto's digit reel: one step of its roll (target: at most 10 us), and a
// stop from the roll to the rest, the approach's 24 to 40 steps (target: at
// most 40 steps of 10 us), with the headless backend.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchServices.h"
#include "app/uitab/activity/content/lotto/scrollNumberItem.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"

using namespace orv;
using app::activityUi::scrollNumberItem;

namespace {

struct ReelRig {
  ReelRig() {
    director.runWithScene(scene);
    reel = scrollNumberItem::create(random);
    scene->addChild(reel);
  }
  bench::QuietLog quiet;
  engine::Director director{std::make_unique<engine::HeadlessBackend>()};
  engine::ScenePtr scene = engine::Scene::create();
  Random random{7};
  std::shared_ptr<scrollNumberItem> reel;
};

}  // namespace

static void BM_LottoReelSpinStep(benchmark::State& state) {
  ReelRig rig;
  rig.reel->scrollNumber();
  for (auto _ : state) {
    rig.reel->spinStep();
    benchmark::DoNotOptimize(rig.reel->offset());
  }
}
BENCHMARK(BM_LottoReelSpinStep)->Unit(benchmark::kMicrosecond);

static void BM_LottoReelStopToRest(benchmark::State& state) {
  ReelRig rig;
  int digit = 0;
  for (auto _ : state) {
    rig.reel->scrollNumber();
    rig.reel->stopScrollNumber(digit);
    rig.reel->spinStep();
    while (!rig.reel->getEndFlag()) rig.reel->approachStep();
    benchmark::DoNotOptimize(rig.reel->shownDigit());
    digit = (digit + 1) % 10;
  }
}
BENCHMARK(BM_LottoReelStopToRest)->Unit(benchmark::kMicrosecond);
