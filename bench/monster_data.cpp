// The monster table and its battle-data builder. Targets: loading the table
// (130 rows, 22 formulas each) at most 10 ms; the battle record of one row at
// most 3 us; of a hero fought as a monster at star 5 (five star rows summed)
// at most 4 us; the records of a 20-monster wave at most 60 us.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/battle/wave/MonsterBattleData.h"
#include "app/props/core/TableSet.h"
#include "app/props/monsterprop.h"
#include "platform/FileSystem.h"

namespace {

using namespace orv::app;

void BM_LoadMonsterTable(benchmark::State& state) {
  const auto text = orv::fs::readResource(props::tableFileName("monsterprop"));
  if (!text) std::abort();
  for (auto _ : state) {
    auto loaded = props::MonsterProp::load(*text, "monsterprop");
    if (!loaded.ok()) std::abort();
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LoadMonsterTable)->Unit(benchmark::kMillisecond);

void BM_MonsterBattleDataOfOneRow(benchmark::State& state) {
  const battle::monster::MonsterTables tables = battle::monster::MonsterTables::shipped();
  for (auto _ : state) benchmark::DoNotOptimize(battle::monster::getBattleData(tables, 12030, 75, 40, 3));
}
BENCHMARK(BM_MonsterBattleDataOfOneRow)->Unit(benchmark::kMicrosecond);

void BM_MonsterBattleDataOfAHeroFoughtAsAMonsterAtStar5(benchmark::State& state) {
  const battle::monster::MonsterTables tables = battle::monster::MonsterTables::shipped();
  for (auto _ : state) benchmark::DoNotOptimize(battle::monster::getBattleData(tables, 20005, 75, 40, 5));
}
BENCHMARK(BM_MonsterBattleDataOfAHeroFoughtAsAMonsterAtStar5)->Unit(benchmark::kMicrosecond);

// A wave as an instance fields it: the shipped tables looked up per monster.
void BM_MonsterBattleDataOfATwentyMonsterWave(benchmark::State& state) {
  for (auto _ : state)
    for (int i = 0; i < 20; ++i)
      benchmark::DoNotOptimize(battle::monster::getBattleData(10001 + i, 60, 30, 2));
}
BENCHMARK(BM_MonsterBattleDataOfATwentyMonsterWave)->Unit(benchmark::kMicrosecond);

}  // namespace
