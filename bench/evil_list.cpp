// The invasion list on the software renderer of the headless screenshots:
// ten invasions (the own one, nine of helpers with sealed stages) rebuilt as
// a refresh rebuilds them, rows, icons, stars and the countdown pass
// (target: at most 4 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "app/models/cost/CostM.h"
#include "app/models/evil/EvilM.h"
#include "app/uitab/evil/uiEvilController.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int64_t kEvilBenchNow = 1767225600;
// Given both to Player and to the first invasion's TriPID, which is what makes that invasion the
// player's own.
constexpr int64_t kEvilBenchMe = 9001;

// A taker of 0 leaves the stage unsealed: SealF is 0 and there is no PlayerIf. Any other taker
// sets SealF to 1 and adds a PlayerIf with the same ID as SealPID.
nlohmann::json evilBenchStage(int id, int64_t taker, int score) {
  nlohmann::json s{{"InsID", id},   {"InsSID", 0},   {"SealPID", taker}, {"SealF", taker ? 1 : 0},
                   {"KillNum", 30}, {"Score", score}};
  if (taker) s["PlayerIf"] = {{"PlayerID", taker}, {"Nickname", "Helper"}, {"MID", 2}, {"Lvl", 45}};
  return s;
}

struct EvilBenchRig : orv::bench::ClientModelsRig {
  explicit EvilBenchRig(const char* folder) : ClientModelsRig(folder, engine::HeadlessOptions{true, 1136, 640}) {
    TimeEventM->syncSevTime(kEvilBenchNow);
    Player->init({{"ID", kEvilBenchMe}, {"Nickname", "Aster"}, {"Lvl", 40}, {"MID", 1}, {"VipLvl", 15}});
    Player->setLvl(40);
    MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Aster", 10}; };
    CostM->create();
    EvilM->init();
    const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    nlohmann::json list = nlohmann::json::array();
    // Entry 0 is the player's own, with no stage sealed. In the others the first stage is sealed
    // by the TriPID and the third is open, while the second is sealed unless i divides by 3. For i
    // = 4 that gives TriPID 7004, a start 300 seconds back, HBType 1 and a second stage sealed by
    // 6004; for i = 3 the second stage stays open.
    for (int i = 0; i < 10; ++i) {
      const int64_t tri = i == 0 ? kEvilBenchMe : 7000 + i;
      list.push_back({{"TriPID", tri},
                      {"TriT", now - 60 * (i + 1)},
                      {"HBType", i == 0 ? 0 : 1 + i % 2},
                      {"InsLst",
                       {evilBenchStage(30011, i == 0 ? 0 : tri, 3), evilBenchStage(30012, i % 3 ? 6000 + i : 0, 2),
                        evilBenchStage(30013, 0, 0)}},
                      {"PopFlag", 0},
                      {"LstSH4UT", 0},
                      {"LstSH4FT", 0}});
    }
    EvilM->onOpenHBAck({{"ErrCode", 0}, {"EvilLst", list}});
  }
};

}  // namespace

static void BM_EvilListRebuild(benchmark::State& state) {
  EvilBenchRig r("orvane-bench-evil-list");
  auto ui = MenuM->clickEvil();
  r.director.stepFrame(1.0 / 60);
  auto screen = evilUi::evilScreenOf(ui.get());
  // Checked once before the timing, since a shorter list would make the rebuild look faster than
  // it is.
  if (!screen || screen->rows().size() != 10) {
    state.SkipWithError("the invasion screen did not list its ten invasions");
    return;
  }
  // The screen is opened once and stays open; the loop steps no frame itself, so opening it and
  // the frames before and after are not in the result.
  for (auto _ : state) {
    screen->rebuildList();
    benchmark::DoNotOptimize(screen->rows().data());
  }
  ScenesM->destroyCCSUI(ui->getRealName());
  r.director.stepFrame(1.0 / 60);
}
BENCHMARK(BM_EvilListRebuild)->Unit(benchmark::kMillisecond);
