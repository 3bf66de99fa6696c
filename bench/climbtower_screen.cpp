// The climb tower screen on the software renderer of the headless
// screenshots, on floor 3 of a run: opening it to its first drawn frame
// (target: at most 16 ms), each frame while the other floors are built one
// per step (target: at most 16 ms), and a frame of the finished sixteen-floor
// map drifting back after a drag (target: at most 2 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <tuple>

#include "ClientModelsRig.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/models/Player.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/uitab/climbTower/UIClimbTowerController.h"
#include "app/uitab/climbTower/tower/TowerMainController.h"
#include "app/uitab/climbTower/tower/TowerMapMain.h"

using namespace orv;
using namespace orv::app;

namespace {

struct TowerRig : orv::bench::ClientModelsRig {
  explicit TowerRig(const char* folder) : ClientModelsRig(folder, engine::HeadlessOptions{true, 1136, 640}) {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"MID", 1}});
    ClimbTowerM->init({{"LstChlgLyr", 3},
                       {"LstLyrStat", 1},
                       {"ResetNum", 0},
                       {"GetHBoxNum", 0},
                       {"HeroIf", nlohmann::json::array()}});
  }
  std::pair<std::shared_ptr<UIClimbTowerController>, UIControlPtr> open() {
    auto screen = std::make_shared<UIClimbTowerController>();
    auto ui = ScenesM->addCCSUI(screen, UIClimbTowerController::kLayout, UIClimbTowerController::kName);
    return {screen, ui};
  }
};

TowerMapMain* towerBenchMap(UIClimbTowerController& s) { return s.towerMain() ? s.towerMain()->mapMain() : nullptr; }

}  // namespace

static void BM_TowerScreenFirstFrame(benchmark::State& state) {
  TowerRig r("orvane-bench-tower-open");
  for (auto _ : state) {
    auto [screen, ui] = r.open();
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    if (!towerBenchMap(*screen) || !screen->towerMain()->hero()) {
      state.SkipWithError("the tower screen showed no map or no hero in its first frame");
      break;
    }
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TowerScreenFirstFrame)->Unit(benchmark::kMillisecond);

static void BM_TowerFrameWhileFloorsComeIn(benchmark::State& state) {
  TowerRig r("orvane-bench-tower-floors");
  std::shared_ptr<UIClimbTowerController> screen;
  UIControlPtr ui;
  TowerMapMain* map = nullptr;
  for (auto _ : state) {
    if (!map || map->isComplete()) {
      // A new opening (untimed) once the last floor, the wall and the sky are in.
      state.PauseTiming();
      if (ui) ScenesM->destroyCCSUI(ui->getRealName());
      r.director.stepFrame(1.0 / 60);
      std::tie(screen, ui) = r.open();
      r.director.stepFrame(1.0 / 60);
      map = towerBenchMap(*screen);
      if (!map) {
        state.SkipWithError("the tower screen built no map");
        break;
      }
      state.ResumeTiming();
    }
    r.director.stepFrame(1.0 / 60);
  }
  if (ui) ScenesM->destroyCCSUI(ui->getRealName());
}
BENCHMARK(BM_TowerFrameWhileFloorsComeIn)->Unit(benchmark::kMillisecond);

static void BM_TowerDriftFrameOfSixteenFloors(benchmark::State& state) {
  TowerRig r("orvane-bench-tower-drift");
  auto [screen, ui] = r.open();
  TowerMapMain* map = towerBenchMap(*screen);
  for (int i = 0; i < 120 && map && !map->isComplete(); ++i) r.director.stepFrame(1.0 / 60);
  if (!map || !map->isComplete() || map->floorCount() != 16) {
    state.SkipWithError("the tower's sixteen floors were not built");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    map->setLayoutTowerPosition(map->minY());  // dragged away from the hero
    state.ResumeTiming();
    r.director.stepFrame(1.0 / 24);
  }
  if (ui) ScenesM->destroyCCSUI(ui->getRealName());
}
BENCHMARK(BM_TowerDriftFrameOfSixteenFloors)->Unit(benchmark::kMicrosecond);
