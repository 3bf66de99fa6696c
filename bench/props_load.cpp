// Loading every data table this client ships from its file: parse, type
// check, compile every formula, build every index. Target: at most 20 ms.
// The skill mechanics table alone, every hook compiled: at most 15 ms for
// its 241 rows (heroes 1 to 47 and the forms). One evaluation of the
// threshold hurt hook of row 3.1, or of the hit-index hook of row 44.0: at
// most 200 ns.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/props/TableRegistry.h"
#include "app/props/core/TableSet.h"
#include "app/props/skilldataprop.h"
#include "platform/FileSystem.h"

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

void BM_LoadSkillDataProp(benchmark::State& state) {
  namespace props = orv::app::props;
  const auto text = orv::fs::readResource(props::tableFileName(props::SkillDataProp::kName));
  if (!text) std::abort();
  std::size_t rows = 0;
  for (auto _ : state) {
    auto loaded = props::SkillDataProp::load(*text, "skilldataprop.json");
    if (!loaded.ok()) std::abort();
    rows = loaded.table->rowCount();
    benchmark::DoNotOptimize(loaded);
  }
  state.SetLabel(std::to_string(rows) + " rows");
}
BENCHMARK(BM_LoadSkillDataProp)->Unit(benchmark::kMillisecond);

void BM_HurtHookOfRow3Point1(benchmark::State& state) {
  const orv::app::props::SkillDataRow* row = orv::app::props::skilldataprop().getProp(3, 1);
  if (!row) std::abort();
  double hp = 20;
  for (auto _ : state) {
    // (A, targetHP, targetMaxHP, targetIdx, V, V2, R, L, S, level)
    auto r = row->customSkillHurtValue.run({900, hp, 100, 1, 660, 0, 27, 0, 0, 10});
    benchmark::DoNotOptimize(r);
    hp = hp == 20 ? 40 : 20;  // both sides of the threshold
  }
}
BENCHMARK(BM_HurtHookOfRow3Point1);

void BM_HurtHookOfRow44Point0(benchmark::State& state) {
  const orv::app::props::SkillDataRow* row = orv::app::props::skilldataprop().getProp(44, 0);
  if (!row) std::abort();
  double hit = 1;
  for (auto _ : state) {
    auto r = row->customSkillHurtValue.run({900, 1, 1, hit, 0, 0, 0, 0, 0, 1});
    benchmark::DoNotOptimize(r);
    hit = hit == 3 ? 1 : hit + 1;  // the chain's three hits
  }
}
BENCHMARK(BM_HurtHookOfRow44Point0);

}  // namespace
