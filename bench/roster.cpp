// The roster and the battle sides with the real models: building the 45
// heroes of the full enter-game record from their server blocks (target: at
// most 2 ms), and the own side of a full nine-slot line-up with one hired
// hero (target: at most 50 us).
#include <benchmark/benchmark.h>

#include <string>

#include "EnterGameRig.h"
#include "app/TimeEventM.h"
#include "app/common/GameplayConstants.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/talentM.h"
#include "app/models/union/UnionM.h"

using namespace orv;
using namespace orv::app;

static void BM_BuildTheFullRoster(benchmark::State& state) {
  bench::EnterGameRig world("orvane-bench-roster");
  const nlohmann::json* record = world.record();
  if (!record) {
    state.SkipWithError("tests/data/entergame_full.json cannot be read");
    return;
  }
  Player->init((*record)["PlayerIf"]);
  const nlohmann::json& heroIf = (*record)["HeroLst"]["HeroIf"];
  HeroM->init(heroIf);  // the tables load once, outside the timing
  HeroM->clear();
  for (auto _ : state) {
    HeroM->init(heroIf);
    benchmark::DoNotOptimize(HeroM->getHeroNum());
    state.PauseTiming();
    HeroM->clear();
    state.ResumeTiming();
  }
  state.counters["heroes"] = static_cast<double>(heroIf.size());
}
BENCHMARK(BM_BuildTheFullRoster)->Unit(benchmark::kMillisecond);

static void BM_OwnSideOfANineSlotLineUp(benchmark::State& state) {
  bench::EnterGameRig world("orvane-bench-roster");
  const nlohmann::json* record = world.record();
  if (!record) {
    state.SkipWithError("tests/data/entergame_full.json cannot be read");
    return;
  }
  Player->init((*record)["PlayerIf"]);
  talentM->init((*record)["TalentIf"]);
  HeroM->init((*record)["HeroLst"]["HeroIf"]);
  // Eight own heroes and one hired from player 5001, whose block the union cached.
  LineUp lineUp;
  for (int k = 1; k <= 8; ++k) lineUp.set(k, SlotRecord{Player->getID(), HeroM->getIDs().at(static_cast<size_t>(k - 1))});
  lineUp.set(9, SlotRecord{5001, 7});
  UnionM->setOneMcryMoreInfo(5001, 7, (*record)["HeroLst"]["HeroIf"].at(6));
  FmtM->setFight(lineUp);
  for (auto _ : state) {
    auto side = FmtM->getBattleData(LINEUP_TYPE_INS);
    benchmark::DoNotOptimize(side);
  }
  state.counters["units"] = static_cast<double>(FmtM->getBattleData(LINEUP_TYPE_INS)->HeroIf.size());
}
BENCHMARK(BM_OwnSideOfANineSlotLineUp)->Unit(benchmark::kMicrosecond);
