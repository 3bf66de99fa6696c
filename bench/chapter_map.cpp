// The chapter map at chapter 16 (105 normal and 105 elite stages won), on
// the software renderer of the headless screenshots: clickInstance up to the
// first drawn frame (target: at most 50 ms), and each frame of the first
// pages' build, from the opening until both modes are ready (target: at
// most 16 ms each; the slowest is reported as `max_ms`).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>

#include "BenchServices.h"
#include "ClientBenchRig.h"
#include "ClientModelsRig.h"
#include "app/CoreServices.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/common/GameplayConstants.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/uitab/ChptSelect/UIChptSelectController.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"

using namespace orv;
using namespace orv::app;

namespace {

// Opens the real chapter map through the menu on a prepared player and closes it again between
// iterations, so every pass starts from a closed map. One benchmark times the opening together
// with its first frame; the other leaves both untimed and times the frames after them until the
// map reports itself ready. This count feeds both modes' records, and the first benchmark checks
// that it puts the normal mode on chapter 16, so the two numbers must change together.
constexpr int kWon = 105;

struct MapRig : orv::bench::ClientModelsRig {
  MapRig() : ClientModelsRig("orvane-bench-chapter-map", engine::HeadlessOptions{true}) {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 80}});
    // Stage records with consecutive IDs from base + 1: the normal list runs 1 to 105, the elite
    // list ELITE_BASE_ID + 1 to ELITE_BASE_ID + 105, each with score 3.
    auto family = [](int count, int base) {
      nlohmann::json list = nlohmann::json::array();
      for (int k = 1; k <= count; ++k) list.push_back({{"ID", base + k}, {"Score", 3}});
      return nlohmann::json{{"InstNum", count}, {"InstIf", list}};
    };
    InsM->init({{"Normal", family(kWon, 0)}, {"NSID", 0}, {"Elite", family(kWon, ELITE_BASE_ID)}});
  }
  // Runs before the base rig is torn down, so screens left open by an early break go while the
  // director still exists.
  ~MapRig() { ScenesM->destroyAllUI(); }
  // Null when no screen came up or its controller is of another type; callers test it before use.
  std::shared_ptr<UIChptSelectController> open() {
    auto ui = MenuM->clickInstance();
    return ui ? std::dynamic_pointer_cast<UIChptSelectController>(ui->controllerPtr()) : nullptr;
  }
  void close() {
    if (auto ui = screenGlobals().UIChptSelectUIC.lock()) ScenesM->destroyCCSUI(ui->getRealName());
    director.stepFrame(1.0 / 60);
  }
};

}  // namespace

static void BM_ChapterMapOpenToFirstFrame(benchmark::State& state) {
  MapRig r;
  for (auto _ : state) {
    auto map = r.open();
    r.director.stepFrame(1.0 / 60);
    // The check and the closing stay outside the measurement.
    state.PauseTiming();
    if (!map || !map->normal() || map->normal()->progressChapter() != 16) {
      state.SkipWithError("the chapter map did not open on chapter 16");
      break;
    }
    r.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChapterMapOpenToFirstFrame)->Unit(benchmark::kMillisecond);

// An iteration's time is the sum of its build frames, so a single frame is judged by max_ms.
static void BM_ChapterMapFirstBuildFrame(benchmark::State& state) {
  MapRig r;
  double slowest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto map = r.open();
    r.director.stepFrame(1.0 / 60);
    int frames = 0;
    // Entered and left with the timer paused; 200 frames cap a build that never becomes ready.
    while (map && !map->checkSyncCom() && frames < 200) {
      const auto t0 = std::chrono::steady_clock::now();
      state.ResumeTiming();
      r.director.stepFrame(1.0 / 60);
      state.PauseTiming();
      // The clock also spans the resume and pause calls, so the figure slightly overstates the
      // frame.
      slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      ++frames;
    }
    if (!map || !map->checkSyncCom()) {
      state.SkipWithError("the chapter map's first pages did not finish building");
      break;
    }
    r.close();
    state.ResumeTiming();
  }
  state.counters["max_ms"] = slowest;
}
BENCHMARK(BM_ChapterMapFirstBuildFrame)->Unit(benchmark::kMillisecond);
