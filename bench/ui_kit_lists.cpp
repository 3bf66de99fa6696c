// Opening a paged grid over 1,000 items (a screenful of 20 cells built;
// target: at most 1 ms) and greying a 2,000-node subtree (target: at most
// 100 us), with the headless backend.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/effects/MyShaderM.h"
#include "app/tools/ListViewDoAsyn.h"
#include "app/uitab/common/nodeGray.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using namespace orv;

static void BM_OpenAPagedGridOverAThousandItems(benchmark::State& state) {
  auto quiet = setLogSink([](LogLevel, std::string_view) {});
  engine::Director director(std::make_unique<engine::HeadlessBackend>());
  auto scene = engine::Scene::create();
  director.runWithScene(scene);
  auto listView = engine::ui::ListView::create();
  listView->setContentSize({400, 500});
  scene->addChild(listView);
  std::vector<int> data(1000);
  for (int i = 0; i < 1000; ++i) data[i] = i;
  app::ListViewGrid::Options grid;
  grid.itemW = 90;
  grid.itemH = 90;
  grid.xNum = 4;
  grid.yNum = 5;
  size_t built = 0;
  for (auto _ : state) {
    auto pages = app::ListViewDoAsyn<int>::create(
        listView, data, [](const int& d) { return std::to_string(d); }, [](const int&) { return std::string(); },
        [](const int&) { return engine::ui::ImageView::create("res/bench/icon.png"); }, grid);
    built = pages->hasShowItemNum();
    benchmark::DoNotOptimize(built);
    state.PauseTiming();  // emptying the list view belongs to the next open
    pages.reset();
    state.ResumeTiming();
  }
  state.counters["cells"] = static_cast<double>(built);
  setLogSink(quiet);
}
BENCHMARK(BM_OpenAPagedGridOverAThousandItems)->Unit(benchmark::kMicrosecond);

static void BM_GreyATwoThousandNodeSubtree(benchmark::State& state) {
  app::MyShader shader;
  shader.init();
  app::MyShaderM.install(&shader);
  // Rows of icons, each icon a picture with a label-sized node on it: 2,000 nodes.
  constexpr int kNodes = 2000;
  auto root = engine::Node::create();
  int nodes = 1;
  while (nodes < kNodes) {
    auto row = engine::Node::create();
    root->addChild(row);
    ++nodes;
    for (int i = 0; i < 24 && nodes < kNodes; ++i) {
      auto icon = engine::ui::ImageView::create();
      row->addChild(icon);
      ++nodes;
      if (nodes < kNodes) {
        icon->addChild(engine::Node::create());
        ++nodes;
      }
    }
  }
  bool grey = true;
  for (auto _ : state) {
    app::nodeGray::setGray(root.get(), grey ? app::SHADERE_GRAY : app::SHADERE_BROWN);
    grey = !grey;
    benchmark::DoNotOptimize(root->getShaderState());
  }
  state.counters["nodes"] = nodes;
  app::MyShaderM.uninstall(&shader);
}
BENCHMARK(BM_GreyATwoThousandNodeSubtree)->Unit(benchmark::kMicrosecond);
