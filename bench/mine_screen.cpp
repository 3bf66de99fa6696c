// The mine screen on the software renderer of the headless screenshots: the
// router's call to the first drawn frame with five own mines and a running
// rob (target: at most 16 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "MineBenchRecords.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/uitab/mine/UIMineController.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int64_t kMineBenchNow = 1767225600;

struct MineBenchRig : orv::bench::ClientModelsRig {
  // Unlike the clocks' rig, this one turns on the headless option and gives a screen size, because
  // the benchmark measures a drawn frame.
  explicit MineBenchRig(const char* folder) : ClientModelsRig(folder, engine::HeadlessOptions{true, 1136, 640}) {
    TimeEventM->syncSevTime(kMineBenchNow);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"MID", 1}, {"Coin", 5000}, {"VipLvl", 15}});
    Player->setLvl(40);
    // The level is read from the model at the moment of the call, so the menu sees the value set
    // above. The lambda captures nothing and can safely outlive this constructor.
    MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Aster", 10}; };
    // Every start time below counts back from the model's clock less the zone difference, not from
    // the constant itself.
    const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    nlohmann::json mines = nlohmann::json::array();
    // MineType alternates 2, 1, 2, 1, 2 and the heroes are 11 to 15, so both mine types are drawn.
    // Mine 1 started 600 s ago, mine 5 started 3000 s ago.
    for (int i = 1; i <= 5; ++i)
      mines.push_back({{"OwnIdx", i},
                       {"MineType", i % 2 + 1},
                       {"TimeType", 1},
                       {"MStartMT", now - 600 * i},
                       {"HeroFmt", {{"Num", 1}, {"HeroLst", {{{"HeroID", 10 + i}, {"FmtIdx", 1}}}}}},
                       {"LstSH4UT", 0},
                       {"LstSH4FT", 0}});
    // Two positions, matching MinePNum: position 0 has owner 0 and began 900 s ago, position 1
    // belongs to player 7001 and began 300 s ago.
    nlohmann::json target = {{"MineType", 1},
                             {"TimeType", 1},
                             {"ZoneID", 4},
                             {"MinePNum", 2},
                             {"MinePLst", {orv::bench::mineBenchPosition(0, 0, now - 900), orv::bench::mineBenchPosition(1, 7001, now - 300)}}};
    mineM->init({{"PlayerID", 9001},
                 {"MNum", 5},
                 {"MLst", mines},
                 {"ReHeroNum", 0},
                 {"ReHeoLst", nlohmann::json::array()},
                 {"Energy", 20},
                 {"LstRefreT", now},
                 {"LstBuyET", now},
                 {"BuyENum", 0},
                 {"LstHuntT", now},
                 {"HuntNum", 1},
                 {"StartBtT", now - 30},
                 {"EndRobTime", 0},
                 {"MineInfo", target}});
  }
};

}  // namespace

// Times the menu call together with the frame after it. The check, the destroy call and the frame
// that follows it run with the timer paused, so the next pass opens the screen anew.
static void BM_MineScreenFirstFrame(benchmark::State& state) {
  MineBenchRig r("orvane-bench-mine-screen");
  for (auto _ : state) {
    auto ui = MenuM->clickMine();
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    auto screen = mineUi::mineScreenOf(ui.get());
    // Seven is five mines plus the main page and the rob page. The count is taken after the frame,
    // so a screen that places its pages late fails here instead of giving a fast result.
    if (!screen || screen->pageCount() < 7) {
      state.SkipWithError(
          "the mine screen did not place its five mines, its main page and its rob page in its first frame");
      break;
    }
    ScenesM->destroyCCSUI(ui->getRealName());
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MineScreenFirstFrame)->Unit(benchmark::kMillisecond);
