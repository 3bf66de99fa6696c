// One second of the mine main page's clocks: six time items, five own mines
// counting down and the rob's window (target, with the pages' and the
// comparison view's clocks: at most 200 µs).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "ClientModelsRig.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/mineMain.h"
#include "app/uitab/mine/mineTimeInfoItem.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int64_t kBenchNow = 1767225600;
constexpr int kMines = 5;

// A page as the time items read it: a mine index and its end.
class ClockBenchPage : public mineUi::minePage {
 public:
  std::optional<int64_t> own, end;
  std::optional<int64_t> getOwnIdx() const override { return own; }
  bool getIsFinish() const override { return false; }
  int getMineType() const override { return kGoldMine; }
  std::optional<int64_t> endTime() const override { return end; }
  void onExit() override { engine::ui::Layout::onExit(); }
};

struct MineClocksRig : orv::bench::ClientModelsRig {
  MineClocksRig() : ClientModelsRig("orvane-bench-mine-clocks") {
    TimeEventM->syncSevTime(kBenchNow);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"MID", 1}, {"Coin", 100000}});
    mineM->init({{"PlayerID", 9001},
                 {"MNum", 0},
                 {"MLst", nlohmann::json::array()},
                 {"Energy", 20},
                 {"LstRefreT", kBenchNow},
                 {"BuyENum", 0},
                 {"HuntNum", 1},
                 {"StartBtT", kBenchNow},
                 {"MineInfo", {{"MinePNum", 1}, {"MinePLst", nlohmann::json::array()}}}});
    ui = ScenesM->addCCSUI(std::make_shared<mineUi::UIMineController>(), mineUi::UIMineController::kLayout,
                           "mineClocksBench");
    main = mineUi::mineMain::create(ui);
    ui->getLayer()->addChild(main);
    std::vector<mineUi::minePage*> order;
    for (int i = 0; i <= kMines; ++i) {
      auto page = engine::make<ClockBenchPage>();
      // Five own mines with hours to go, then the rob page last.
      page->own = i + 1;
      page->end = kBenchNow + 36000 + i;
      pages.push_back(page);
      order.push_back(page.get());
      if (i == kMines - 1) order.push_back(main.get());
    }
    main->placeTimeItems(order);
    director.stepFrame(1.0 / 60);
  }
  ~MineClocksRig() {
    if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
  }

  UIControlPtr ui;
  std::vector<std::shared_ptr<ClockBenchPage>> pages;
  std::shared_ptr<mineUi::mineMain> main;
};

}  // namespace

static void BM_MineTimeItemsOneSecond(benchmark::State& state) {
  MineClocksRig r;
  if (r.main->timeItems().size() != kMines || !r.main->robItem()) {
    state.SkipWithError("the six time items were not placed");
    return;
  }
  for (auto _ : state) r.director.scheduler().update(1.0);
}
BENCHMARK(BM_MineTimeItemsOneSecond)->Unit(benchmark::kMicrosecond);
