// The card-flip deal with nine cards: one frame of its 7.9 s timeline (the
// turns, the gathering, the stretches with their tilt, the ruffle's hops and
// the spreading out), drawn by the software renderer at 24 frames a second
// (target: at most 16 ms a frame).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "app/uitab/altar/heroCard/cardInfo.h"

using namespace orv;
using namespace orv::app;

namespace {

const nlohmann::json kDeal = {
    {"ActType", 54},
    {"ActCond",
     {{"IniHCLst", {12, 3, 12, 4, 5, 12, 6, 7, 8}}, {"EndHCLst", {5, 12, 6, 12, 3, 7, 12, 8, 4}}, {"IniHCNum", 1}}}};

}  // namespace

static void BM_HeroCardDealFrame(benchmark::State& state) {
  orv::bench::ClientModelsRig r("orvane-bench-hero-card", engine::HeadlessOptions{true, 1136, 640});
  Random fixed(2026);
  auto grid = altar::cardInfo::create({});
  grid->setRandom(&fixed);
  r.director.getRunningScene()->addChild(grid);
  constexpr double kFrame = 1.0 / 24;
  grid->onDeal(kDeal);
  for (auto _ : state) {
    r.director.stepFrame(kFrame);
    if (!grid->dealing()) {
      state.PauseTiming();
      grid->onDeal(kDeal);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_HeroCardDealFrame)->Unit(benchmark::kMillisecond);
