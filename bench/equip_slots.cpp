// The equipment slot ratings with the real models: one hero's six slots with
// a bag of 300 entries of which 60 are equipment (target: at most 150 us),
// and the hero menu's red dot over the 45 heroes of the full enter-game
// record when no hero qualifies, so that every one is rated (target: at most
// 5 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "EnterGameRig.h"
#include "app/models/BagM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/equipprop.h"

using namespace orv;
using namespace orv::app;

static void BM_OneHerosSlotsWithAFullBag(benchmark::State& state) {
  bench::EnterGameRig world("orvane-bench-equip-slots");
  const nlohmann::json* record = world.record();
  if (!record) {
    state.SkipWithError("tests/data/entergame_full.json cannot be read");
    return;
  }
  nlohmann::json player = (*record)["PlayerIf"];
  player["Lvl"] = 60;
  player["Coin"] = 1000000;
  Player->init(player);
  nlohmann::json hero = (*record)["HeroLst"]["HeroIf"].at(0);
  hero["Lvl"] = 60;
  hero["EquipIf"] = {{{"ID", 1}, {"Pos", 3}, {"Lvl", 10}}, {{"ID", 501}, {"Pos", 5}}, {{"ID", 1025}, {"Pos", 1}}};
  HeroM->addHero(hero);
  const int heroId = hero["ID"].get<int>();
  // The record's bag, its equipment topped up to 60 kinds.
  BagM->init((*record)["BagIf"]);
  int kinds = static_cast<int>(BagM->getEquipLst().entries.size());
  for (const props::EquipRow& row : props::equipprop().rows()) {
    if (kinds >= 60) break;
    if (BagM->getNumById(row.ID) > 0) continue;
    BagM->setGoodsNumByID(row.ID, 1, false);
    ++kinds;
  }
  EquipSelectorVO vo;
  vo.reset(heroId);  // the tables and the compose plan are made outside the timing
  for (auto _ : state) {
    vo.refreshData();
    benchmark::DoNotOptimize(vo.getState().data());
  }
  state.counters["equipment"] = static_cast<double>(BagM->getEquipLst().entries.size());
}
BENCHMARK(BM_OneHerosSlotsWithAFullBag)->Unit(benchmark::kMicrosecond);

static void BM_TheRedDotOverTheFullRosterWithNothingToDo(benchmark::State& state) {
  bench::EnterGameRig world("orvane-bench-equip-slots");
  const nlohmann::json* record = world.record();
  if (!record) {
    state.SkipWithError("tests/data/entergame_full.json cannot be read");
    return;
  }
  Player->init((*record)["PlayerIf"]);
  HeroM->init((*record)["HeroLst"]["HeroIf"]);
  // An empty bag: no slot can take anything, no hero can grow.
  BagM->init({{"Num", 0}, {"GoodsLst", nlohmann::json::array()}});
  bool any = false;
  for (auto _ : state) {
    any = HeroM->useNewGoods();
    benchmark::DoNotOptimize(any);
  }
  if (any) state.SkipWithError("a hero qualified: not every hero was rated");
  state.counters["heroes"] = static_cast<double>(HeroM->getHeroNum());
}
BENCHMARK(BM_TheRedDotOverTheFullRosterWithNothingToDo)->Unit(benchmark::kMillisecond);
