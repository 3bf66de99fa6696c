// Loading every data table this client ships from its file: parse, type
// check, compile every formula, build every index. Target: at most 20 ms.
// The skill mechanics table alone, every hook compiled: at most 25 ms for
// its 341 rows (heroes, forms and monster models). The resonance partner
// table, 180 ten-step star formulas: at most 5 ms. The monster table, 227
// rows of 22 level formulas each: at most 15 ms. One lookup of a row: at
// most 20 ns, without allocating (the props tests count it). One evaluation
// of the threshold hurt hook of row 3.1, or of the hit-index hook of row
// 44.0: at most 200 ns.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iterator>
#include <utility>

#include "app/props/TableRegistry.h"
#include "app/props/artresonanceheroattrprop.h"
#include "app/props/core/TableSet.h"
#include "app/props/monsterprop.h"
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

void BM_LoadArtResonanceHeroAttrProp(benchmark::State& state) {
  namespace props = orv::app::props;
  const auto text = orv::fs::readResource(props::tableFileName(props::ArtResonanceHeroAttrProp::kName));
  if (!text) std::abort();
  std::size_t rows = 0;
  for (auto _ : state) {
    auto loaded = props::ArtResonanceHeroAttrProp::load(*text, "artresonanceheroattrprop.json");
    if (!loaded.ok()) std::abort();
    rows = loaded.table->rowCount();
    benchmark::DoNotOptimize(loaded);
  }
  if (rows != 180) std::abort();
  state.SetLabel(std::to_string(rows) + " rows");
}
BENCHMARK(BM_LoadArtResonanceHeroAttrProp)->Unit(benchmark::kMillisecond);

void BM_LoadMonsterProp(benchmark::State& state) {
  namespace props = orv::app::props;
  const auto text = orv::fs::readResource(props::tableFileName(props::MonsterProp::kName));
  if (!text) std::abort();
  std::size_t rows = 0;
  for (auto _ : state) {
    auto loaded = props::MonsterProp::load(*text, "monsterprop.json");
    if (!loaded.ok()) std::abort();
    rows = loaded.table->rowCount();
    benchmark::DoNotOptimize(loaded);
  }
  if (rows != 227) std::abort();
  state.SetLabel(std::to_string(rows) + " rows");
}
BENCHMARK(BM_LoadMonsterProp)->Unit(benchmark::kMillisecond);

// Lookups over the monster models' keys, a miss among them.
void BM_GetPropOfTheMonsterRows(benchmark::State& state) {
  const auto& t = orv::app::props::skilldataprop();
  const std::pair<int, int> keys[] = {{10001, 1}, {10023, 2}, {10047, 0}, {10500, 4}, {10027, 0}, {10049, 1}};
  std::size_t i = 0;
  for (auto _ : state) {
    const auto [unit, idx] = keys[i];
    benchmark::DoNotOptimize(t.getProp(unit, idx));
    i = i + 1 == std::size(keys) ? 0 : i + 1;
  }
}
BENCHMARK(BM_GetPropOfTheMonsterRows);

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
