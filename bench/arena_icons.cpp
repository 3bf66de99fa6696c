// The line-up icon row: filling it with five own heroes and packing its
// frames for the player's level (target: at most 200 us).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "ClientModelsRig.h"
#include "app/common/GameplayConstants.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"

using namespace orv;
using namespace orv::app;

// Gives player 9001 five heroes and a slot for each, then times refilling one row with those slots
// and hiding its backgrounds. Heroes, slots and row are built once before the loop, so their cost
// stays out of the figure.
static void BM_FmtIconSetFmtOfFiveHeroesWithSetBgHide(benchmark::State& state) {
  orv::bench::ClientModelsRig r("orvane-bench-arena-icons");
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}});
  std::vector<FmtIconSlot> slots;
  for (int id = 1; id <= 5; ++id) {
    HeroM->addHero({{"ID", id}, {"Color", 20}, {"Star", 3}, {"Lvl", 30}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
    slots.push_back({9001, id, {}, {}, {}});
  }
  auto row = fmtIcon::create(FmtIconParams{false, LINEUP_TYPE_WAR});
  r.director.getRunningScene()->addChild(row);
  for (auto _ : state) {
    row->setFmt(slots);
    row->setBgHide();
    benchmark::DoNotOptimize(row->showNum());
  }
  // Checked once, after the loop. Since the passes share one row, a count other than 5 would also
  // reveal icons piling up from pass to pass.
  if (row->icons().size() != 5) state.SkipWithError("the row does not show five heroes");
}
BENCHMARK(BM_FmtIconSetFmtOfFiveHeroesWithSetBgHide)->Unit(benchmark::kMicrosecond);
