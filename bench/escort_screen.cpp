// The escort screen on the software renderer of the headless screenshots:
// the router's call to the first drawn frame, with a running own caravan
// (target: at most 16 ms, reported only).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "app/models/escort/EscortModel.h"
#include "app/uitab/escort/UIEscortController.h"

using namespace orv;
using namespace orv::app;

namespace {

// A fixed second for the clock, so the times set one minute before it do not change with the day
// of the run.
constexpr int64_t kEscortBenchNow = 1767225600;

struct EscortBenchRig : orv::bench::ClientModelsRig {
  explicit EscortBenchRig(const char* folder) : ClientModelsRig(folder, engine::HeadlessOptions{true, 1136, 640}) {
    TimeEventM->syncSevTime(kEscortBenchNow);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"MID", 1}, {"Coin", 5000}, {"VipLvl", 5}});
    // The lambda reads the level when it is called, not when it is installed, so a later change of
    // Player's level reaches the router.
    MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Aster", 10}; };
    // Taken after the clock is set, with the time zone difference removed; the last escort,
    // refresh and robbery all lie 60 seconds before it.
    const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    EscortM->init({{"EscortNum", 1},
                   {"RobNum", 2},
                   {"RefreshNum", 1},
                   {"CurKind", 3},
                   {"EscortKind", 3},
                   {"LstEscortT", now - 60},
                   {"LstRefreshT", now - 60},
                   {"LstRobT", now - 60}});
  }
};

}  // namespace

// Each pass times the router's call and one frame. The check, the closing of the screen and a
// second frame run with the timer paused, so the next pass opens the screen anew and pays for none
// of the removal.
static void BM_EscortScreenFirstFrame(benchmark::State& state) {
  EscortBenchRig r("orvane-bench-escort-screen");
  for (auto _ : state) {
    auto ui = MenuM->clickLadder();
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    auto screen = escortUi::escortScreenOf(ui.get());
    // A screen that lacks either part would give a time for less work than intended, so the run
    // ends with an error instead.
    if (!screen || !screen->buttons() || !screen->award()) {
      state.SkipWithError("the escort screen did not build its button bar and award panel in its first frame");
      break;
    }
    ScenesM->destroyCCSUI(ui->getRealName());
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EscortScreenFirstFrame)->Unit(benchmark::kMillisecond);
