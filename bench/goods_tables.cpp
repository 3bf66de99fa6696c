// Strengthening prices and catalogue lookups as the equipment screens ask
// for them. Targets: the coins of a whole 0 -> 90 span at most 5 us; the
// stones of it, the stones spent to 90 and a reverse-index lookup well below.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/props/compsubitemprop.h"
#include "app/props/strensubitemprop.h"

namespace {

using orv::app::props::compsubitemprop;
using orv::app::props::strensubitemprop;

void BM_StrenSpanCoin0To90(benchmark::State& state) {
  const auto& t = strensubitemprop();
  if (t.getEquipToDestLvlNeedCoin(534, 0, 90) != 3407375) std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(t.getEquipToDestLvlNeedCoin(534, 0, 90));
}
BENCHMARK(BM_StrenSpanCoin0To90)->Unit(benchmark::kNanosecond);

void BM_StrenSpanStones0To90(benchmark::State& state) {
  const auto& t = strensubitemprop();
  for (auto _ : state) benchmark::DoNotOptimize(t.getEquipToDestLvlNeedStuffs(1001, 0, 90));
}
BENCHMARK(BM_StrenSpanStones0To90)->Unit(benchmark::kMicrosecond);

void BM_StrenSpentStonesAt90(benchmark::State& state) {
  const auto& t = strensubitemprop();
  for (auto _ : state) benchmark::DoNotOptimize(t.getStrenSubItems(1001, 90));
}
BENCHMARK(BM_StrenSpentStonesAt90)->Unit(benchmark::kMicrosecond);

void BM_ProductsOfAnInput(benchmark::State& state) {
  const auto& t = compsubitemprop();
  if (t.getCanCompDestIDLst(88).size() != 5) std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(t.getCanCompDestIDLst(88).data());
}
BENCHMARK(BM_ProductsOfAnInput)->Unit(benchmark::kNanosecond);

}  // namespace
