// Loading every data table this client ships from its file: parse, type
// check, compile every formula, build every index. Target: at most 20 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/props/TableRegistry.h"

namespace {

void BM_LoadAllTables(benchmark::State& state) {
  for (auto _ : state) {
    auto errors = orv::app::props::checkAllTableFiles();
    if (!errors.empty()) std::abort();
    benchmark::DoNotOptimize(errors);
  }
  state.SetLabel(std::to_string(orv::app::props::shippedTables().size()) + " tables");
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

}  // namespace
