// Laying out a rich-text paragraph of 2,000 characters of mixed runs
// (Chinese, English words, inline pictures, line feeds) with the headless
// metrics (target: at most 200 us).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/uitab/common/text/CustomListLabel.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"

using namespace orv;

namespace {

struct Run {
  bool picture = false;
  std::string text;
  float size = 20;
};

// About 2,000 characters in runs of every kind.
std::vector<Run> mixedRuns() {
  std::vector<Run> runs;
  size_t chars = 0;
  int k = 0;
  while (chars < 2000) {
    switch (k++ % 4) {
      case 0:
        runs.push_back({false, "你好世界，这是一段用来测试的中文文字。", 20});
        chars += 19;
        break;
      case 1:
        runs.push_back({false, "some english words that wrap between words ", 22});
        chars += 43;
        break;
      case 2:
        runs.push_back({true, "", 0});
        chars += 1;
        break;
      default:
        runs.push_back({false, "line\nfeed 123", 25});
        chars += 13;
        break;
    }
  }
  return runs;
}

}  // namespace

static void BM_LayOutA2000CharacterParagraph(benchmark::State& state) {
  auto quiet = setLogSink([](LogLevel, std::string_view) {});
  engine::Director director(std::make_unique<engine::HeadlessBackend>());
  auto runs = mixedRuns();
  for (auto _ : state) {
    auto para = app::CustomListLabel::create(380);
    for (const Run& r : runs) {
      if (r.picture) {
        para->addHorizontalImageItem({std::nullopt, "res/bench/icon.png", std::nullopt}, 2);
      } else {
        app::RunAttr a;
        a.fontSize = r.size;
        para->addHorizontalItem(a, std::nullopt, r.text);
      }
    }
    benchmark::DoNotOptimize(para->getHeight());
    state.PauseTiming();  // taking the nodes down is not part of the layout
    para.reset();
    state.ResumeTiming();
  }
  state.counters["runs"] = static_cast<double>(runs.size());
  setLogSink(quiet);
}
BENCHMARK(BM_LayOutA2000CharacterParagraph)->Unit(benchmark::kMicrosecond);
