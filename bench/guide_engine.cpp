// The tutorial engine's work at entry into the game and on every screen's
// first update and battle frame. Targets: indexing 200 guides with their
// step lists within 1 ms; a main-city check over 60 indexed guides within
// 50 µs; a battle frame with 20 waiting time groups within 1 µs.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

#include "BenchServices.h"
#include "app/ScreenGlobals.h"
#include "app/common/GlobalDefine.h"
#include "app/guide/GuideM.h"
#include "app/guide/GuideTableRows.h"
#include "app/props/buildopenprop.h"
#include "app/props/guideprop.h"

namespace orv::bench {
namespace {

using Json = nlohmann::json;

// Accepts each step without building a layer and reports nothing on display, so the timings cover
// the engine's own work and no drawing.
class NoStepView : public app::GuideStepView {
 public:
  bool createGuide(const app::props::GuideStep&) override { return true; }
  void removeCurGuideLayer() override {}
  void closeGuideLayers() override {}
  void removeAllNow() override {}
  bool showing() const override { return false; }
};

// Step 0 and each `targetEvery`-th step after it point at a control; the others carry an empty
// node name. stepList(6, 2) gives targets at 0, 2 and 4, stepList(4, 4) only at 0. `targetEvery`
// is a divisor and must not be zero.
Json stepList(int n, int targetEvery) {
  Json out = Json::array();
  for (int i = 0; i < n; ++i) {
    Json s = {{"MsgType", i % targetEvery == 0 ? 1 : 0}, {"Force", 1}, {"Msg", "一段引导#第二行#第三行"}};
    s["CBNodeID"] = i % targetEvery == 0 ? Json("Fendohero") : Json("");
    out.push_back(s);
  }
  return out;
}

// `functions` function guides on the level-1 features, each waiting for the
// battle guide nobody has done, which has `timeGroups` groups
// of the battle clock.
std::unique_ptr<app::props::GuideProp> table(int functions, int timeGroups) {
  // Must end up non-empty: its size is the divisor that spreads the guides over the features, and
  // the battle guide takes its first entry.
  std::vector<int> features;
  for (const auto& row : app::props::buildopenprop().rows())
    if (row.OpenLevel == 1) features.push_back(row.BuildID);
  std::vector<Json> rows;
  auto add = [&](Json r) { rows.push_back(std::move(r)); };
  for (int id = 1; id <= functions; ++id) {
    Json out = stepList(4, 4), inner = stepList(6, 2);
    add(Json{{"ID", id},
             {"BuildID", features[static_cast<size_t>(id) % features.size()]},
             {"PreGuideID", 10101},
             {"InnerTab", "UIBag"},
             {"GuideOverEvent", 3},
             {"OutGuideLst", out},
             {"OutGuideLst_EN", out},
             {"InnerGuideLst", inner},
             {"InnerGuideLst_EN", inner}});
  }
  // Times start at 101 and rise by one, so 20 groups span 101 to 120. With no groups the battle
  // guide keeps an empty list.
  Json groups = Json::array();
  for (int t = 1; t <= timeGroups; ++t)
    groups.push_back(
        Json{{"BEvent", 6}, {"BEventParams", {{"p1", 100 + t}, {"p2", 0}, {"p3", 0}}}, {"steps", stepList(2, 2)}});
  add(Json{{"ID", 10101},
           {"BuildID", features.front()},
           {"GuideOverEvent", 3},
           {"InsID", {{"id", 1}, {"sid", 0}}},
           {"InnerGuideLst", groups},
           {"InnerGuideLst_EN", groups}});
  // A rejected table prints its errors and comes back as null, which each benchmark checks before
  // it uses the engine.
  auto loaded = app::props::GuideProp::load(orv::test::guideTableText(rows), "bench guideprop");
  if (!loaded.ok()) {
    for (const auto& e : loaded.errors) std::fprintf(stderr, "%s\n", e.describe().c_str());
    return nullptr;
  }
  return std::make_unique<app::props::GuideProp>(std::move(*loaded.table));
}

// Members are destroyed in reverse order, so `guide` goes before the table it was handed as a raw
// pointer. Keep `rows` declared above it.
struct Engine {
  explicit Engine(int functions, int timeGroups = 0) : rows(table(functions, timeGroups)) {
    guide.setStepView(std::make_unique<NoStepView>());
    guide.setGuideTable(rows.get());
    // Level 1 matches the OpenLevel of the features chosen in table().
    guide.setPlayerLevelSource([] { return 1; });
    guide.setStageOpenSource([](int, int) { return false; });
    app::screenGlobals().LoadComplete = true;
    app::sessionGlobals().IsSkipGuideF = false;
  }
  QuietLog quiet;
  std::unique_ptr<app::props::GuideProp> rows;
  app::Guide guide;
};

void BM_InitGuideID200(benchmark::State& state) {
  // 199 function guides plus the battle guide make the 200.
  Engine e(199);
  if (!e.rows) {
    state.SkipWithError("the bench table did not load");
    return;
  }
  const std::vector<int> done{1, 2, 3};
  for (auto _ : state) e.guide.initGuideID(done);
}
BENCHMARK(BM_InitGuideID200)->Unit(benchmark::kMicrosecond);

void BM_CkGuideOnTheCity60(benchmark::State& state) {
  Engine e(60);
  if (!e.rows) {
    state.SkipWithError("the bench table did not load");
    return;
  }
  // With nothing done, battle guide 10101 is still open, and it is the prerequisite of all 60
  // function guides.
  e.guide.initGuideID({});
  const app::GuideScreen city{"UIMainCityController", true, false};
  for (auto _ : state) e.guide.ckGuide(city);  // nothing passes: every guide is looked at
}
BENCHMARK(BM_CkGuideOnTheCity60)->Unit(benchmark::kMicrosecond);

void BM_BattleTimeRun20(benchmark::State& state) {
  Engine e(1, 20);
  if (!e.rows) {
    state.SkipWithError("the bench table did not load");
    return;
  }
  e.guide.initGuideID({});
  // Stage 1, 0 is the InsID given to the battle guide. An empty answer counts as none, so the loop
  // never times a battle without its groups.
  if (!e.guide.haveBattleGuide(1, 0).value_or(false)) {
    state.SkipWithError("no battle guide");
    return;
  }
  double t = 0;
  for (auto _ : state) {
    e.guide.onBattleTimeRun(t);  // no group is due yet
    t += 1.0 / 60;
    // Wrapping here keeps the time passed in at or below 100, short of the first group's 101,
    // however many iterations run.
    if (t > 100) t = 0;
  }
}
BENCHMARK(BM_BattleTimeRun20)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace orv::bench
