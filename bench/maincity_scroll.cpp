// One scroll step of the city over its shipped layout: the near layer moves
// with the finger and the ten layers behind it follow by their factors, with
// the sunshine test (target: at most 20 us). The finger sweeps back and forth
// inside the bounds, so every step moves all eleven layers.
#include <benchmark/benchmark.h>

#include <memory>

#include "ClientModelsRig.h"
#include "app/uitab/maincity/view/MainCityScroll.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"

using namespace orv;
using namespace orv::app;

static void BM_CityScrollStep(benchmark::State& state) {
  orv::bench::ClientModelsRig rig("orvane-bench-city-scroll");
  auto root = engine::ui::loadLayout("res/uitab/uiMainCity/uiMainCity.json");
  if (!root) {
    state.SkipWithError("no city layout");
    return;
  }
  rig.director.getRunningScene()->addChild(root);
  MainCityScroll scroll(root, 1136, [] { return 2; });
  if (!scroll.layer(1) || !scroll.layer(11)) {
    state.SkipWithError("the city layout lacks its layers");
    return;
  }
  scroll.setNearPosition({-400, -100});
  scroll.onTouchBegan(600, 300, 600, 300);
  float x = 600, step = 7;
  for (auto _ : state) {
    if (x > 900 || x < 300) step = -step;
    scroll.onTouchMoved(x + step, 300 + step / 4, x, 300);
    x += step;
  }
  benchmark::DoNotOptimize(scroll.nearPosition());
}
BENCHMARK(BM_CityScrollStep)->Unit(benchmark::kMicrosecond);
