// Opening the item information popup of a compose scroll (target: at most
// 4 ms) and switching the catalogue grid between two keys whose cells are
// cached (target: at most 1 ms), with the headless backend.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/uitab/goodsInformation/UIGoodsInfo.h"
#include "app/uitab/handbook/GoodList.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"

using namespace orv;

static void BM_OpenTheInformationOfAScroll(benchmark::State& state) {
  auto quiet = setLogSink([](LogLevel, std::string_view) {});
  engine::Director director(std::make_unique<engine::HeadlessBackend>());
  auto scene = engine::Scene::create();
  director.runWithScene(scene);
  app::ObjNotification bus;
  app::ObjNotificationM.install(&bus);
  // The tables are read on first use; that belongs to the client's start.
  app::UIGoodsInfo::create(28001, nullptr, "bag");
  size_t sections = 0;
  for (auto _ : state) {
    auto popup = app::UIGoodsInfo::create(28001, nullptr, "bag");
    scene->addChild(popup);
    sections = popup->sections().size();
    benchmark::DoNotOptimize(sections);
    state.PauseTiming();  // taking it down belongs to no open
    popup->removeFromParent();
    popup.reset();
    state.ResumeTiming();
  }
  state.counters["sections"] = static_cast<double>(sections);
  app::ObjNotificationM.uninstall(&bus);
  setLogSink(quiet);
}
BENCHMARK(BM_OpenTheInformationOfAScroll)->Unit(benchmark::kMicrosecond);

static void BM_SwitchACatalogueKeyWithCachedCells(benchmark::State& state) {
  auto quiet = setLogSink([](LogLevel, std::string_view) {});
  engine::Director director(std::make_unique<engine::HeadlessBackend>());
  auto scene = engine::Scene::create();
  director.runWithScene(scene);
  auto grid = app::GoodList::create(4, std::nullopt, 20, 10, nullptr);
  scene->addChild(grid);
  const std::vector<int>& first = app::HandBookProp::getEquipLstByKeyID(1, 1);
  const std::vector<int>& second = app::HandBookProp::getEquipLstByKeyID(1, 2);
  grid->setData(&first);
  grid->setData(&second);  // both keys' cells are built once, here
  bool toFirst = true;
  for (auto _ : state) {
    grid->setData(toFirst ? &first : &second);
    toFirst = !toFirst;
    benchmark::DoNotOptimize(grid->shownCells().size());
  }
  state.counters["cells"] = static_cast<double>(grid->cachedCells());
  setLogSink(quiet);
}
BENCHMARK(BM_SwitchACatalogueKeyWithCachedCells)->Unit(benchmark::kMicrosecond);
