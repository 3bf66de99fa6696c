// One compiled level formula of each shape the tables use, evaluated at a
// changing level. Target: at most 30 ns per evaluation.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "app/props/core/FormulaColumns.h"
#include "native/QzTime.h"

namespace {

using orv::app::props::Formula;
using orv::app::props::FormulaSignature;
using orv::app::props::LevelFormula;

// A column's formula; a text that does not compile for its column ends the
// run with the reason, so a broken benchmark is never mistaken for a fast one.
LevelFormula compiled(const char* text, int results = 1) {
  auto c = Formula::compile(text, FormulaSignature{{"L"}, results, orv::app::props::ResultKind::Number});
  if (!c.formula) {
    std::fprintf(stderr, "benchmark formula does not compile: %s\n  %s\n", text, c.error->describe().c_str());
    std::exit(1);
  }
  return LevelFormula(c.formula);
}

void evaluate(benchmark::State& state, const LevelFormula& f) {
  double level = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.at(level));
    level = level >= 90 ? 1 : level + 1;
  }
}

// Pair columns read both values.
void evaluatePair(benchmark::State& state, const LevelFormula& f) {
  double level = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.evaluate(level));
    level = level >= 90 ? 1 : level + 1;
  }
}

#define SHAPE(name, text)                                   \
  void BM_##name(benchmark::State& state) {                 \
    static const LevelFormula f = compiled(text);           \
    evaluate(state, f);                                     \
  }                                                         \
  BENCHMARK(BM_##name)

void BM_Constant(benchmark::State& state) { evaluate(state, LevelFormula(5)); }
BENCHMARK(BM_Constant);
SHAPE(Proportional, "return L * 160");
SHAPE(Affine, "return 40 - L * 0.15");
SHAPE(OffsetAffine, "return (L - 10) * 100 + 700");
SHAPE(GrowingSlope, "return 275 + (40 + L / 2) * L * 3");
SHAPE(Quadratic, "return L * L * 0.11 + L * 0.2 + 5");
SHAPE(Breakpoints,
      "if L < 60 then return L * 4 elseif L < 75 then return 240 + (L - 60) * 8 else return 360 + (L - 75) * 10 end");
SHAPE(CountSteps,
      "if L == 1 then return 20 elseif L <= 3 then return 50 elseif L <= 5 then return 100 elseif L <= 7 then "
      "return 200 elseif L <= 11 then return 400 else return 800 end");
SHAPE(Rounding, "return floor(L / 10) * 50");
SHAPE(Clamp, "return max(10, min(50, 21 + (L - 1)))");
// The random draw alone, for comparison with the Random shape.
void BM_RandomReseedAlone(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(orv::RandomReseed(30));
}
BENCHMARK(BM_RandomReseedAlone);
SHAPE(Random, "if L >= 4 then return 45 + rand(30) end return 25 + rand(20)");
SHAPE(LookupList, "local t = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100} return t[floor(L / 10) + 1] + L / 5");
SHAPE(BandPick, "local ids = {{101, 102}, {201, 202, 203}} if L < 45 then return ids[1][1] end return ids[2][3]");
void BM_Pair(benchmark::State& state) {
  static const LevelFormula f = compiled("return 1, floor(L * 10 / 100)", 2);
  evaluatePair(state, f);
}
BENCHMARK(BM_Pair);

}  // namespace
