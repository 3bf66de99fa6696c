// One compiled formula of each shape the tables use, evaluated at arguments
// that change on every call. Targets: a text of one multiplication or one
// addition of two arguments within 3 ns; a second argument costs nothing
// over a constant; every shipped shape at least as fast as Lua 5.4 running
// the same text (bench/formula_reference.lua times the same texts; subtract
// BM_LoopAlone here and its empty loop there).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/props/core/FormulaColumns.h"
#include "native/QzTime.h"

namespace {

using orv::app::props::Formula;
using orv::app::props::FormulaSignature;
using orv::app::props::FormulaPtr;
using orv::app::props::FormulaResult;
using orv::app::props::LevelFormula;
using orv::app::props::ResultKind;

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

// Every loop here and in bench/formula_reference.lua walks the same
// arguments: the first 1..90, each further one its given value and one less
// on alternate calls. No call repeats the previous one's arguments, so no
// side can keep a result from one call to the next; every result is added
// into a sum, so none can be left uncomputed. The sum is checked once, after
// the timing.
struct Walk {
  double level = 1;
  double alternate = 0;
  double sum = 0;
  void next() {
    level = level >= 90 ? 1 : level + 1;
    alternate = 1 - alternate;
  }
  void add(const FormulaResult& r) {
    sum += r.values[0].value;
    if (r.count > 1) sum += r.values[1].value;
  }
  void check(benchmark::State& state) const {
    benchmark::DoNotOptimize(sum);
    if (!(sum == sum)) state.SkipWithError("the formula gave no value");
  }
};

void evaluate(benchmark::State& state, const LevelFormula& f) {
  Walk w;
  for (auto _ : state) {
    const std::optional<double> v = f.at(w.level);
    w.sum += v ? *v : NAN;
    w.next();
  }
  w.check(state);
}

// Pair columns read both values.
void evaluatePair(benchmark::State& state, const LevelFormula& f) {
  Walk w;
  for (auto _ : state) {
    w.add(f.evaluate(w.level));
    w.next();
  }
  w.check(state);
}

#define SHAPE(name, text)                                   \
  void BM_##name(benchmark::State& state) {                 \
    static const LevelFormula f = compiled(text);           \
    evaluate(state, f);                                     \
  }                                                         \
  BENCHMARK(BM_##name)

// A hook's formula over several named arguments.
FormulaPtr compiledHook(const char* text, std::vector<std::string> args, int results) {
  auto c = Formula::compile(text, FormulaSignature{std::move(args), results, ResultKind::Number});
  if (!c.formula) {
    std::fprintf(stderr, "benchmark formula does not compile: %s\n  %s\n", text, c.error->describe().c_str());
    std::exit(1);
  }
  return c.formula;
}

// The arguments are built in the caller's frame on every call, as the
// battle's callers do.
void evaluateHook(benchmark::State& state, const Formula& f, std::vector<double> fixed) {
  double args[12] = {};
  const std::span<const double> given(args, fixed.size() + 1);
  Walk w;
  for (auto _ : state) {
    args[0] = w.level;
    for (size_t i = 0; i < fixed.size(); ++i) args[i + 1] = fixed[i] - w.alternate;
    const FormulaResult r = f.run(given);
    if (r.status != FormulaResult::Status::Value) w.sum = NAN;
    w.add(r);
    w.next();
  }
  w.check(state);
}

#define HOOK(name, text, results, argNames, ...)                                          \
  void BM_##name(benchmark::State& state) {                                                \
    static const FormulaPtr f = compiledHook(text, std::vector<std::string> argNames, results); \
    evaluateHook(state, *f, std::vector<double>{__VA_ARGS__});                             \
  }                                                                                        \
  BENCHMARK(BM_##name)

// The benchmark loop alone (the walk and the sum), to subtract from the
// others.
void BM_LoopAlone(benchmark::State& state) {
  Walk w;
  for (auto _ : state) {
    w.sum += w.level;
    w.next();
  }
  w.check(state);
}
BENCHMARK(BM_LoopAlone);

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

// Shipped hook and column texts of more than one argument or result.
HOOK(TwoArguments, "return L + O", 1, ({"L", "O"}), 7);
HOOK(OneArgumentOfTwo, "return L * 150", 1, ({"L", "O"}), 7);
HOOK(SummonShare, "return 100 + level * owner / 100", 1, ({"level", "owner"}), 5200);
HOOK(HurtSum, "return A + V", 2, ({"A", "targetHP", "targetMaxHP", "targetIdx", "V", "V2", "R", "L", "S", "level"}),
     9000, 12000, 2, 350, 0, 0, 0, 0, 5);
HOOK(TargetPair, "return skillTargetX, skillTargetY", 2,
     ({"skillTargetX", "skillTargetY", "casterTargetX", "casterTargetY"}), 3, 4, 5);
HOOK(CountAndScale, "return 4, level * 100", 2, ({"level"}));
HOOK(RoundedHours, "return 126 * floor(seconds / 3600 + 0.5)", 1, ({"seconds", "rank"}), 3);
HOOK(RankTerm, "return (6 - r) * 5000 + 75000", 1, ({"r"}));
HOOK(Knee, "if L < 55 then return 0 else return 60 + 4 * (L - 55) end", 1, ({"L"}));
HOOK(StarSteps,
     "if star <= 1 then return 60 elseif star <= 2 then return 96 elseif star <= 3 then return 132 elseif star <= 4 "
     "then return 180 elseif star <= 5 then return 240 elseif star <= 6 then return 300 elseif star <= 7 then return "
     "360 elseif star <= 8 then return 432 elseif star <= 9 then return 504 else return 600 end",
     1, ({"star"}));
HOOK(BossCeil,
     "if L <= 21 then return ceil((750 + 5 * (L - 1)) * 0.9) elseif L <= 89 then return ceil((850 + 10 * (L - 21)) * "
     "0.9) else return ceil(1540 * 0.9) end",
     1, ({"L"}));
HOOK(GridLookup,
     "local r = {26, 70, 112, 19, 53, 85, 13, 35, 56} return r[(row - 1) * 3 + column] + ceil(max(0, b - a) * column "
     "/ 100)",
     1, ({"a", "b", "row", "column"}), 200, 2, 3);

}  // namespace
