// The line-up model's two hot calls. The automatic arrangement of five heroes
// by position type and hate, as every placement and the launch run it
// (target: at most 1 us). The launch check of a campaign line-up with three
// of its four places taken (a level 40 player) and 45 heroes to choose from,
// which walks the eligible heroes to tell a full line-up from one with free
// places (target: at most 20 us).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "app/TimeEventM.h"
#include "app/common/GameplayConstants.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/uitab/lineup/fmt/heroFmt.h"
#include "app/uitab/lineup/fmt/lineupSortHero.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int64_t kMe = 9001;

struct LineupModelRig : orv::bench::ClientModelsRig {
  LineupModelRig() : ClientModelsRig("orvane-bench-lineup-model") {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", kMe}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Vit", 100}});
    nlohmann::json heroes = nlohmann::json::array();
    for (int id : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                   24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 47})
      heroes.push_back({{"ID", id}, {"Color", 20}, {"Star", 2}, {"Lvl", 30}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
    HeroM->init(heroes);
    LineUp saved;
    for (int k = 1; k <= 3; ++k) saved.set(k, SlotRecord{kMe, k});
    FmtM->setNormal(saved);
  }
};

}  // namespace

static void BM_LineupSortFiveHeroes(benchmark::State& state) {
  LineupModelRig r;
  // Front, middle and back line heroes in the order a player tapped them.
  LineUp l;
  int slot = 0;
  for (int id : {7, 1, 5, 2, 9}) l.set(++slot, SlotRecord{kMe, id});
  for (auto _ : state) benchmark::DoNotOptimize(&lineupSortHero::Fmt(l));
}
BENCHMARK(BM_LineupSortFiveHeroes);

static void BM_LineupLaunchCheckOver45Heroes(benchmark::State& state) {
  LineupModelRig r;
  heroFmt model(LINEUP_TYPE_INS, {});
  int notFull = 0;
  model.eventMap.notFull = [&notFull] { ++notFull; };
  model.eventMap.next = [] {};
  if (model.numWaring() || notFull != 1) {
    state.SkipWithError("three heroes of four did not read as a line-up with a free place");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(model.numWaring());
}
BENCHMARK(BM_LineupLaunchCheckOver45Heroes)->Unit(benchmark::kMicrosecond);
