// The catalogue's lists: an equipment key's list computed afresh (the whole
// equipment table scanned, matched and sorted by use level, power and
// colour), the same for a gem key, and a key asked again (kept).
// Target: an uncomputed equipment list at most 1 ms.
#include <benchmark/benchmark.h>

#include "BenchServices.h"
#include "app/props/equipprop.h"
#include "app/props/gemprop.h"
#include "app/props/goodsprop.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "base/Log.h"

namespace {

using namespace orv::app;

struct QuietCatalogue {
  QuietCatalogue() {
    // The tables load once, outside the timing.
    benchmark::DoNotOptimize(props::equipprop().rowCount() + props::gemprop().rowCount() +
                             props::goodsprop().rows().size());
    HandBookProp::getEquipLstByKeyID(1, 1);
  }
  ~QuietCatalogue() {
    HandBookProp::clearCachedLists();
  }
  orv::bench::QuietLog quiet;  // made before the body runs, so the loads above log nothing
};

void BM_EquipKeyListUncached(benchmark::State& state) {
  QuietCatalogue q;
  for (auto _ : state) {
    HandBookProp::clearCachedLists();
    benchmark::DoNotOptimize(HandBookProp::getEquipLstByKeyID(3, 4).size());
  }
}
BENCHMARK(BM_EquipKeyListUncached)->Unit(benchmark::kMicrosecond);

void BM_GemKeyListUncached(benchmark::State& state) {
  QuietCatalogue q;
  for (auto _ : state) {
    HandBookProp::clearCachedLists();
    benchmark::DoNotOptimize(HandBookProp::getGemLstByKeyID(1, 1).size());
  }
}
BENCHMARK(BM_GemKeyListUncached)->Unit(benchmark::kMicrosecond);

void BM_EquipKeyListKept(benchmark::State& state) {
  QuietCatalogue q;
  for (auto _ : state) benchmark::DoNotOptimize(HandBookProp::getEquipLstByKeyID(3, 4).size());
}
BENCHMARK(BM_EquipKeyListKept);

}  // namespace
