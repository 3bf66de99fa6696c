// The crawler's pace: taps and settled states a second of a crawl over a
// scene of screens of its own (a city with twelve doors, each screen with
// tabs and a way back), the client stepped on its virtual clock with real
// text and the checks of every settled state, pictures included.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/MenuM.h"
#include "crawl/Explorer.h"
#include "crawl/PlantedScenes.h"

namespace {

using namespace orv;
using namespace orv::crawl;
using namespace orv::crawl::test;
using Widget = engine::ui::Widget;

// A fresh folder for one crawl, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-bench-crawl-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  bool made() const { return !path_.empty(); }
  std::string file(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

void door(Widget& r, PlantedScreen& self) {
  paint(r);
  label(r, "A room", {568, 600});
  auto shown = label(r, "First", {568, 300});
  std::weak_ptr<engine::ui::Text> weak = shown;
  for (int t = 0; t < 4; ++t)
    button(r, "tab" + std::to_string(t), "Tab " + std::to_string(t + 1), {100.f + 200.f * t, 420}, [weak, t] {
      if (auto s = weak.lock()) s->setString("Page " + std::to_string(t + 1));
    });
  std::weak_ptr<app::UIController> me = self.shared_from_this();
  button(r, "closeBtn", "Close", {900, 560}, [me] {
    if (auto s = std::static_pointer_cast<PlantedScreen>(me.lock())) s->close();
  });
}

void city(Widget& root, PlantedScreen&) {
  paint(root);
  for (int i = 0; i < 12; ++i) {
    const std::string name = "uiBenchRoom" + std::to_string(i);
    button(root, "door" + std::to_string(i), "Room " + std::to_string(i + 1),
           {60.f + 270.f * static_cast<float>(i % 4), 480.f - 120.f * static_cast<float>(i / 4)},
           [name] { openScreen(name, door); });
  }
}

void BM_CrawlPlantedScreens(benchmark::State& state) {
  double taps = 0, states = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDir dir;
    if (!dir.made()) {
      state.SkipWithError("no scratch folder");
      break;
    }
    ClientSettings settings;
    settings.writableDir = dir.file("writable");
    auto client = std::make_unique<CrawlClient>(settings);
    writeLayout(settings.writableDir);
    client->startServices();
    client->director().runWithScene(engine::Scene::create());
    auto wrapper = openScreen(app::Menu::kMainCityName, city);
    app::ScenesM->setMainCityLayer(wrapper->getLayer());
    client->settle();
    CrawlReport report;
    report.language = "en";
    CrawlBudget budget;
    budget.machineSeconds = 600;
    state.ResumeTiming();
    Explorer(*client, report, budget, dir.file("out"), nullptr, [] { return std::unique_ptr<BattleView>(); }).run();
    state.PauseTiming();
    if (!report.violations.empty()) state.SkipWithError("the planted scene is not clean");
    taps += report.taps;
    states += static_cast<double>(report.states.size());
    client.reset();
    state.ResumeTiming();
  }
  state.counters["taps/s"] = benchmark::Counter(taps, benchmark::Counter::kIsRate);
  state.counters["states/s"] = benchmark::Counter(states, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CrawlPlantedScreens)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
