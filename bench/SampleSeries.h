#pragma once
// Some benchmarks time a fixed series of samples (the frames of one battle,
// a cycle of panel swaps) and report its median; measured, they run the
// whole series. The CI run only proves that every benchmark runs to its end
// without a fault, so it sets ORVANE_BENCH_SMOKE and each series is cut to
// its short form.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace orv::bench {

inline benchmark::IterationCount sampleSeries(benchmark::IterationCount full, benchmark::IterationCount smoke) {
  static const bool smokeRun = std::getenv("ORVANE_BENCH_SMOKE") != nullptr;
  return smokeRun ? smoke : full;
}

}  // namespace orv::bench
