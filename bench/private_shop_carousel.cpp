// The soul branch's goods carousel of 20 soul-stone cells: one drag step (every
// cell moved and given its look by height; target: at most 50 us) and one
// snap step on release (target: at most 30 us).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ClientModelsRig.h"
#include "app/uitab/privateShop/ellipse/privateShopEllipse.h"
#include "app/uitab/privateShop/goodsItem/goodsItem.h"
#include "engine/core/Director.h"

namespace {

using namespace orv::app;
using namespace orv::app::priShop;

constexpr int kCells = 20;

struct CarouselRig {
  explicit CarouselRig(const char* folder) : r(folder) {
    host = orv::engine::Node::create();
    r.director.getRunningScene()->addChild(host);
    carousel = privateShopEllipse::create(617, 370, 520, 130, host);
    ShopViewer viewer;
    for (int i = 0; i < kCells; ++i) {
      ShopCell cell;
      cell.ID = 30001 + i;
      cell.Num = 1 + i % 3;
      cell.Discnt = 0.9;
      if (auto item = ellipseGoodsItem::create(cell, i + 1, SHOP_HEROCHIP, viewer)) {
        host->addChild(item);
        items.push_back(item);
      }
    }
    carousel->setCount(static_cast<int>(items.size()));
    carousel->setItem(items);
  }
  orv::bench::ClientModelsRig r;
  std::shared_ptr<orv::engine::Node> host;
  std::shared_ptr<privateShopEllipse> carousel;
  std::vector<std::shared_ptr<EllipseItem>> items;
};

void BM_PrivateShopCarouselDragStep(benchmark::State& state) {
  CarouselRig rig("orvane-bench-shop-carousel-drag");
  if (rig.items.size() != kCells) {
    state.SkipWithError("the soul stones are not all sold");
    return;
  }
  EllipseItem& first = *rig.items.front();
  rig.carousel->onTouchBegan(first, {500, 100});
  float x = 500;
  for (auto _ : state) {
    x += 3;
    if (x > 900) x = 100;
    rig.carousel->onTouchMoved(first, {x, 100});
    benchmark::DoNotOptimize(first.tmpDeg);
  }
}
BENCHMARK(BM_PrivateShopCarouselDragStep)->Unit(benchmark::kMicrosecond);

void BM_PrivateShopCarouselSnapStep(benchmark::State& state) {
  CarouselRig rig("orvane-bench-shop-carousel-snap");
  if (rig.items.size() != kCells) {
    state.SkipWithError("the soul stones are not all sold");
    return;
  }
  for (auto _ : state) {
    // A new snap each time one ends (a release every dozen steps or so).
    if (!rig.carousel->snapping()) rig.carousel->moveToCenterAfterTouch(rig.items.front()->oldDeg > 180 ? 170 : -170);
    rig.carousel->snapStep();
    benchmark::DoNotOptimize(rig.items.front()->oldDeg);
  }
}
BENCHMARK(BM_PrivateShopCarouselSnapStep)->Unit(benchmark::kMicrosecond);

}  // namespace
