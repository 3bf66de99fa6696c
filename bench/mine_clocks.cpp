// One second of every clock of the mine screen: five own-mine pages, the
// main page's six time items (five mines and the rob's window) and the
// comparison view of a rob (target: at most 200 µs).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClientModelsRig.h"
#include "MineBenchRecords.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/compare/compare.h"
#include "app/uitab/mine/mineInfo/mineInfo.h"
#include "app/uitab/mine/mineMain.h"
#include "app/uitab/mine/mineTimeInfoItem.h"

using namespace orv;
using namespace orv::app;

namespace {

// The rig sets the server time to this value and counts the mines' start times back from it, so a
// mine's age at the start doesn't depend on when the benchmark is run.
constexpr int64_t kBenchNow = 1767225600;
// This sets MNum, the number of records and own-mine pages, and the time item count the benchmark
// insists on, so the four stay in step.
constexpr int kMines = 5;

// Builds a mine with a single position, so MinePNum must stay 1 as long as MinePLst has one entry.
// Owner 7001 gives the rob's target; owner 9001, the player's own ID, gives the pages' mines.
nlohmann::json benchMineInfo(int64_t owner, int64_t start) {
  return {{"MineType", 1},
          {"TimeType", 1},
          {"ZoneID", 4},
          {"MinePNum", 1},
          {"MinePLst", nlohmann::json::array({orv::bench::mineBenchPosition(0, owner, start)})}};
}

// The rob page as the time items read it: a mine index; its window is the
// model's.
class ClockBenchPage : public mineUi::minePage {
 public:
  std::optional<int64_t> own;
  std::optional<int64_t> getOwnIdx() const override { return own; }
  bool getIsFinish() const override { return false; }
  int getMineType() const override { return kGoldMine; }
  // Calls the layout's onExit directly and so passes over whatever minePage does on exit; this
  // page stands in for a rob page only as far as the time items read it.
  void onExit() override { engine::ui::Layout::onExit(); }
};

struct MineClocksRig : orv::bench::ClientModelsRig {
  MineClocksRig() : ClientModelsRig("orvane-bench-mine-clocks") {
    TimeEventM->syncSevTime(kBenchNow);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"MID", 1}, {"Coin", 100000}});
    nlohmann::json mines = nlohmann::json::array();
    // The starts are staggered by a minute: mine 1 began 60 s before kBenchNow, mine 5 began 300 s
    // before it, so the clocks show different times.
    for (int i = 0; i < kMines; ++i)
      mines.push_back({{"OwnIdx", i + 1},
                       {"MineType", 1},
                       {"TimeType", 1},
                       {"MStartMT", kBenchNow - 60 * (i + 1)},
                       {"HeroFmt", {{"Num", 1}, {"HeroLst", {{{"HeroID", i + 1}, {"FmtIdx", 0}}}}}},
                       {"LstSH4UT", 0},
                       {"LstSH4FT", 0}});
    // The models must be filled before any page is made: the pages below take their mining info
    // from getMLst().
    mineM->init({{"PlayerID", 9001},
                 {"MNum", kMines},
                 {"MLst", mines},
                 {"Energy", 20},
                 {"LstRefreT", kBenchNow},
                 {"BuyENum", 0},
                 {"HuntNum", 1},
                 {"StartBtT", kBenchNow},
                 {"MineInfo", benchMineInfo(7001, kBenchNow - 600)}});
    mineM->setRobIndex(0);
    ui = ScenesM->addCCSUI(std::make_shared<mineUi::UIMineController>(), mineUi::UIMineController::kLayout,
                           "mineClocksBench");
    main = mineUi::mineMain::create(ui);
    ui->getLayer()->addChild(main);
    std::vector<mineUi::minePage*> order;
    for (int i = 0; i < kMines; ++i) {
      auto page = mineUi::mineInfo::create(ui);
      // Page i takes record i, whose OwnIdx is i + 1. The mine passed to initMine has to start at
      // the same moment as that record's MStartMT, hence the same 60 * (i + 1).
      page->setMiningInfo(mineM->getMLst()[static_cast<size_t>(i)]);
      page->setIsFinish(false);
      page->initMine(benchMineInfo(9001, kBenchNow - 60 * (i + 1)));
      ui->getLayer()->addChild(page);
      pages.push_back(page);
      // The list holds bare pointers; the shared pointers in pages, main and rob keep the objects
      // alive, so don't fill the list from temporaries.
      order.push_back(page.get());
    }
    order.push_back(main.get());
    rob = engine::make<ClockBenchPage>();
    rob->own = 0;
    order.push_back(rob.get());
    // The list is complete by now: five mines, the main page and the rob page, seven entries in
    // that order. The rob page is listed but not added to the layer.
    main->placeTimeItems(order);
    view = mineUi::compare::create(false, ui);
    ui->getLayer()->addChild(view);
    director.stepFrame(1.0 / 60);
  }
  // The body runs before the members and the base rig are destroyed, so the screen is taken down
  // while its pages and the models still exist.
  ~MineClocksRig() {
    if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
  }

  UIControlPtr ui;
  std::vector<std::shared_ptr<mineUi::mineInfo>> pages;
  std::shared_ptr<ClockBenchPage> rob;
  std::shared_ptr<mineUi::mineMain> main;
  std::shared_ptr<mineUi::compare> view;
};

}  // namespace

// Checks the set-up before timing, since a clock that never started would cost nothing and make
// the result look good. The rob's item is counted apart from the five mine items, which makes six.
static void BM_MineClocksOneSecond(benchmark::State& state) {
  MineClocksRig r;
  bool running = r.view->isRunning();
  for (const auto& p : r.pages) running = running && p->clockRunning();
  if (r.main->timeItems().size() != kMines || !r.main->robItem() || !running) {
    state.SkipWithError("the clocks were not all placed and running");
    return;
  }
  // Drives the scheduler alone, with a full second as the time step, so that drawing and the rest
  // of a frame stay out of the measurement.
  for (auto _ : state) r.director.scheduler().update(1.0);
}
BENCHMARK(BM_MineClocksOneSecond)->Unit(benchmark::kMicrosecond);
