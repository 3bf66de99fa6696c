// Opening and destroying a screen whose layout holds 200 widgets, and cloning
// a held 200-widget layout from the pre-warm cache, on the headless backend
// (targets: opening at most 1 ms, destroying at most 1 ms, cloning at most
// 0.5 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/uitab/common/CacheM.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "platform/FileSystem.h"

using namespace orv;
using namespace orv::app;

namespace {

// One relative path serves twice: Bench writes the layout file at this path under its own folder,
// and the screen stack and the cache are asked for the layout by the same path. Its parent
// directory has to match the one Bench creates.
constexpr const char* kLayout = "res/uitab/bench/bench.json";

// Every hook is empty, so the timed opening and closing cover the layout and the screen stack,
// with no work from a screen's own logic.
class QuietController : public UIController {
 public:
  const char* className() const override { return "QuietController"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// The root counts as the first widget and the loop adds 199 children, w1 to w199, which makes 200.
// Children sit 40 to a row at a pitch of 25 with a size of 20, so they never overlap. For example,
// w83 is a Button (83 % 3 is 2) in column 3 of row 2, at position 75, 50.
std::string layoutOf200Widgets() {
  std::string kids;
  for (int i = 1; i < 200; ++i) {
    if (!kids.empty()) kids += ",";
    // The three types take turns, which gives 67 layouts, 66 buttons and 66 texts.
    const char* type = i % 3 == 0 ? "Text" : (i % 3 == 1 ? "Layout" : "Button");
    kids += std::string(R"({"type": ")") + type + R"(", "name": "w)" + std::to_string(i) +
            R"(", "anchor": [0, 0], "position": [)" + std::to_string(i % 40 * 25) + ", " +
            std::to_string(i / 40 * 25) + R"(], "size": [20, 20]})";
  }
  return R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0], "size": [1136, 640],
            "children": [)" +
         kids + "]}}";
}

// A headless client with the screen stack and the pre-warm cache, and the
// layout in a writable folder of its own.
struct Bench {
  // The process id in the folder name keeps two runs at the same time apart. The old writable
  // folder is saved before it is replaced, since the destructor has to put it back for the
  // benchmarks that follow in this process.
  Bench() : director(std::make_unique<engine::HeadlessBackend>()) {
    folder = std::filesystem::temp_directory_path() / ("orvane-bench-screens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "res/uitab/bench");
    previousWritable = fs::writableDir();
    fs::setWritableDir(folder.string());
    fs::writeFileAtomic((folder / kLayout).string(), layoutOf200Widgets());
    previousSink = setLogSink([](LogLevel, std::string_view) {});
    director.runWithScene(engine::Scene::create());
    ScenesM.install(&scenes);
    cache.init(0);
    CacheM.install(&cache);
    screenGlobals().LoadComplete = true;  // layouts are held and cloned from here on
  }
  // Screens go first, while ScenesM and CacheM are still installed. Both are uninstalled before
  // the members they point to are destroyed, and the folder is removed only after the writable
  // directory no longer names it.
  ~Bench() {
    scenes.destroyAllUI();
    CacheM.uninstall(&cache);
    ScenesM.uninstall(&scenes);
    resetScreenGlobals();
    setLogSink(std::move(previousSink));
    fs::setWritableDir(previousWritable);
    std::filesystem::remove_all(folder);
  }
  // Declared first, so it is built before the screen stack and the cache and destroyed after them.
  engine::Director director;
  Scenes scenes;
  Cache cache;
  std::filesystem::path folder;
  std::string previousWritable;
  LogSink previousSink;
};

double secondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

static void BM_OpenThenDestroyA200WidgetScreen(benchmark::State& state) {
  Bench b;
  // One untimed opening and closing keeps first-use work out of the averages.
  b.scenes.destroyCCSUI(b.scenes.addCCSUI(std::make_shared<QuietController>(), kLayout, "bench")->getRealName());
  double open = 0, destroy = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto ui = b.scenes.addCCSUI(std::make_shared<QuietController>(), kLayout, "bench");
    double opened = secondsSince(t0);
    std::string name = ui->getRealName();
    // The name is copied and this reference dropped before the clock starts. A reference still
    // held here could put off the release of the screen until after the timed span.
    ui.reset();
    auto t1 = std::chrono::steady_clock::now();
    b.scenes.destroyCCSUI(name);
    double destroyed = secondsSince(t1);
    open += opened;
    destroy += destroyed;
    // Manual timing reports only this sum, so the frame stepped below is left out. An opening of
    // 0.6 ms and a destroying of 0.2 ms report 800 us, and the counters show the two parts apart.
    state.SetIterationTime(opened + destroyed);
    b.director.stepFrame(1.0 / 32);  // the purge of the close
  }
  double n = static_cast<double>(state.iterations());
  // Total seconds become a mean in milliseconds: 0.05 s over 100 iterations gives 0.5.
  state.counters["open_ms"] = open / n * 1e3;
  state.counters["destroy_ms"] = destroy / n * 1e3;
}
BENCHMARK(BM_OpenThenDestroyA200WidgetScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_CloneAHeld200WidgetLayout(benchmark::State& state) {
  Bench b;
  b.cache.getUIWidget("bench", kLayout);  // now held
  for (auto _ : state) {
    // The clone goes out of scope within the iteration, so letting it go is timed too.
    auto layout = b.cache.getUIWidget("bench", kLayout);
    benchmark::DoNotOptimize(layout.get());
  }
}
BENCHMARK(BM_CloneAHeld200WidgetLayout)->Unit(benchmark::kMicrosecond);
