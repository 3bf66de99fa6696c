// The discount shop, headless with the software renderer: filling one page
// with six cards of a sale (goods icon, name, price, tag, glow, stock line)
// and drawing the frame that shows them (target: at most 8 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "ActivityBenchRows.h"
#include "ClientModelsRig.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityDataRow.h"
#include "app/uitab/altar/discountShop/UIDiscountShopController.h"
#include "app/uitab/altar/discountShop/discountShopItem.h"
#include "engine/ui/Layout.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int64_t kShopBenchNow = 1767225600;

std::vector<ActivityDataRow> shopBenchRows() {
  std::vector<ActivityDataRow> out;
  const double discounts[] = {0.6, 0.7, 0.8, 1, 0.5, 0.9};
  for (int idx = 1; idx <= 6; ++idx) {
    nlohmann::json j = orv::bench::activityBenchRow(50, idx, kShopBenchNow, "Sale");
    j["Target_P1"] = 100 * idx;
    j["Target_P2"] = idx % 3 == 0 ? 8 : 0;
    j["Target_P3"] = 3;
    j["Target_P5"] = discounts[idx - 1];
    j["EncIf"] = {{"EncInfo", nlohmann::json::array({{{"ID", ERK_Item}, {"Param1", idx}, {"Param2", 12000 + idx}}})}};
    ServerFieldReader r("bench row");
    auto row = readActivityRow(r, j);
    if (!row) continue;
    row->Idx = idx;
    out.push_back(*row);
  }
  return out;
}

}  // namespace

static void BM_DiscountShopFillPageOfSixCards(benchmark::State& state) {
  orv::bench::ClientModelsRig r("orvane-bench-discount-shop", engine::HeadlessOptions{true, 1136, 640});
  TimeEventM->syncSevTime(kShopBenchNow);
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 60}, {"Gold", 5000}, {"VipLvl", 5}});
  const std::vector<ActivityDataRow> rows = shopBenchRows();
  using discountShop::discountShopItem;
  using discountShop::UIDiscountShopController;
  size_t made = 0;
  for (auto _ : state) {
    auto page = engine::ui::Layout::create();
    page->setContentSize({UIDiscountShopController::kPageW, UIDiscountShopController::kPageH});
    r.director.getRunningScene()->addChild(page);
    for (size_t i = 0; i < rows.size(); ++i) {
      auto card = discountShopItem::create({}, rows[i], static_cast<int>(i) + 1);
      card->setPosition({140.0f + static_cast<float>(i % 3) * 265.0f, 300.0f - static_cast<float>(i / 3) * 201.0f});
      page->addChild(card);
    }
    r.director.stepFrame(1.0 / 32);
    made = page->getChildrenCount();
    state.PauseTiming();
    page->removeFromParent();
    state.ResumeTiming();
  }
  if (made != rows.size()) state.SkipWithError("the page lost cards");
}
BENCHMARK(BM_DiscountShopFillPageOfSixCards)->Unit(benchmark::kMillisecond);
