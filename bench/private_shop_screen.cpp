// The merchant's screen on the software renderer of the headless
// screenshots: the router's call to the first drawn frame of a shop of 12
// goods cells guarded by another player (target: at most 16 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/privateShop/uiPrivateShopController.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int64_t kShopBenchNow = 1767225600;

struct ShopBenchRig : orv::bench::ClientModelsRig {
  // The first option turns on the software renderer, so the timed frame includes the cost of
  // drawing at 1136 by 640.
  explicit ShopBenchRig(const char* folder) : ClientModelsRig(folder, engine::HeadlessOptions{true, 1136, 640}) {
    TimeEventM->syncSevTime(kShopBenchNow);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"MID", 1}, {"Coin", 5000}, {"Gold", 300}});
    nlohmann::json cells = nlohmann::json::array();
    // The cells are deliberately not uniform: id 4 alone has SelOutSt 0, and ids 1 and 2 alone
    // have ActvtyFlag 1.
    for (int id = 1; id <= 12; ++id)
      cells.push_back({{"GoodsIf", {{"ID", id}, {"Num", 2}}},
                       {"Discnt", 1},
                       {"SelOutSt", id == 4 ? 0 : 1},
                       {"ActvtyFlag", id <= 2 ? 1 : 0}});
    // Sets the start 60 before the current time, with the zone difference taken out of getTimes().
    // Against a StayTime of 3600 that leaves 3540, so the shop is still open; GdStartT and GdTime
    // give the guard the same window.
    const int64_t arrival = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() - 60;
    priShopM->init(
        {{"ShopIf",
          {{"MShopData", {{"ItemInfo", cells}, {"Num", 12}, {"RefrNum", 0}}},
           {"HCShopData", {{"ItemInfo", nlohmann::json::array()}, {"Num", 0}, {"RefrNum", 0}}},
           {"FirstRefrT", arrival},
           {"StayTime", 3600},
           {"TrgrType", 1},
           {"MShopIdx", 0}}},
         {"GdPlayerIf",
          {{"PublicIf",
            {{"GdPID", 77},
             {"MShopIdx", 1},
             {"GdStartT", arrival},
             {"GdTime", 3600},
             {"HeroFmt",
              {{"HeroLst", {{{"HeroID", 11}, {"FmtIdx", 5}, {"Lvl", 40}, {"Color", 3}, {"Star", 2}}}}, {"Num", 1}}}}},
           {"BaseIf", {{"MID", 11}, {"Nickname", "Wren"}, {"Lvl", 40}, {"UnionNi", "Oak"}, {"UnionID", 3}}}}}});
    // Run once by hand after the data is in, so this pass happens in setup and not inside the
    // timed loop.
    priShopM->onLoopByOneSecond();
  }
};

}  // namespace

static void BM_PrivateShopScreenFirstFrame(benchmark::State& state) {
  // One rig serves all iterations: the shop data is loaded once, and only the screen is opened and
  // destroyed again.
  ShopBenchRig r("orvane-bench-private-shop");
  for (auto _ : state) {
    auto ui = MenuM->clickPrivateShop();
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    auto screen = priShop::shopScreenOf(ui.get());
    // The 12 must match the rig's cell loop. HCShopData is empty, so the cells come from MShopData
    // alone. ui is dereferenced only once a screen has been found.
    if (!screen || screen->goodsItems().size() != 12) {
      state.SkipWithError("the shop screen did not show its 12 goods in its first frame");
      break;
    }
    ScenesM->destroyCCSUI(ui->getRealName());
    // Lets the destroyed screen's frame pass untimed, before the next click opens a new one.
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PrivateShopScreenFirstFrame)->Unit(benchmark::kMillisecond);
