// Building a line-up screen's 60 unit portraits (target: at most 5 ms),
// refilling a reused battle-record row from its log entry (target: at most
// 50 us) and building one reward icon with its count (target: at most 50 us),
// with the headless backend.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "BenchServices.h"
#include "app/common/ClientConstants.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/common/recordPanel/arenaRecord.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"

using namespace orv;

// Times a batch of 60 creations per iteration, so the reported time is for the whole batch and not
// for one portrait. The vector holds every portrait until the batch is done, which keeps their
// destruction out of the measured part.
static void BM_BuildSixtyPortraits(benchmark::State& state) {
  auto quiet = setLogSink([](LogLevel, std::string_view) {});
  engine::Director director(std::make_unique<engine::HeadlessBackend>());
  auto scene = engine::Scene::create();
  director.runWithScene(scene);
  std::vector<app::myActorIconPlusPtr> icons;
  icons.reserve(60);
  for (auto _ : state) {
    for (int i = 0; i < 60; ++i) {
      app::HeroIconParams p;
      // The fields cycle at different lengths to mix the looks: ids run 1 to 5, stars 0 to 7, and
      // every seventh portrait has 0 hp. Portrait 14, for example, gets id 5, star 6, level 24 and
      // hp 0 of 1000.
      p.id = 1 + i % 5;
      p.bgType = 1;
      p.color = 31;
      p.star = i % 8;
      p.lvl = std::to_string(10 + i);
      p.hp = i % 7 == 0 ? 0 : 800;
      p.maxHp = 1000;
      p.mp = 40;
      icons.push_back(app::myActorIconPlus::create(p));
    }
    benchmark::DoNotOptimize(icons.back().get());
    // Dropping the portraits is kept off the clock. clear() leaves the vector's capacity in place,
    // so the single reserve(60) serves every later batch too.
    state.PauseTiming();
    icons.clear();
    state.ResumeTiming();
  }
  // Hands back what the first setLogSink call returned, so the empty sink does not outlast this
  // benchmark.
  setLogSink(quiet);
}
BENCHMARK(BM_BuildSixtyPortraits)->Unit(benchmark::kMillisecond);

// One row is created and attached before the loop, so an iteration pays for setData and a read of
// the time text, not for building nodes.
static void BM_RefillARecordRow(benchmark::State& state) {
  auto quiet = setLogSink([](LogLevel, std::string_view) {});
  engine::Director director(std::make_unique<engine::HeadlessBackend>());
  auto scene = engine::Scene::create();
  director.runWithScene(scene);
  auto row = app::arenaRecord::create();
  scene->addChild(row);
  auto entry = [](int64_t chlg, int rlt, int64_t post) {
    return nlohmann::json{{"LogIf",
                           {{"ChlgID", chlg},
                            {"ChlgTime", 1767225600 - 3600},
                            {"DpsData", "{}"},
                            {"NoteType", 0},
                            {"ChlgMsg", "来战"},
                            {"PreRank", 120},
                            {"PostRank", post},
                            {"ChlgRlt", rlt}}},
                          {"BaseIf", {{"PlayerID", 30003}, {"Nickname", "Oak"}, {"MID", 7}, {"Lvl", 40}}}};
  };
  // Alternate looks so every fill repaints.
  const nlohmann::json entries[2] = {entry(20002, 1, 85), entry(30003, 2, 120)};
  // The low bit picks the entry: fills go 0, 1, 0, 1. Entry 0 has challenger 20002 moving from
  // rank 120 to 85; entry 1 has challenger 30003, the same id as its BaseIf player, staying at
  // 120.
  size_t i = 0;
  for (auto _ : state) {
    row->setData(entries[i++ & 1]);
    benchmark::DoNotOptimize(row->time().getString().size());
  }
  setLogSink(quiet);
}
BENCHMARK(BM_RefillARecordRow)->Unit(benchmark::kMicrosecond);

// Unlike the portraits, each icon's handle goes out of scope inside the timed loop, so releasing
// it counts towards the result.
static void BM_BuildOneRewardIcon(benchmark::State& state) {
  orv::bench::BagServices services;
  engine::Director director(std::make_unique<engine::HeadlessBackend>());
  auto scene = engine::Scene::create();
  director.runWithScene(scene);
  // An item, a resource and a hero in turn, each with its count asked for.
  const app::EncRecord records[3] = {{app::ERK_Item, 12, 12005, std::nullopt},
                                     {app::ERK_Coin, 25000, 0, std::nullopt},
                                     {app::ERK_Hero, 1, 7, std::nullopt}};
  // Steps through the records as 0, 1, 2, 0, so the reported time is an average over the three
  // kinds.
  size_t i = 0;
  for (auto _ : state) {
    auto icon = app::EncImg::create(records[i++ % 3], true, nullptr, true);
    benchmark::DoNotOptimize(icon.get());
  }
}
BENCHMARK(BM_BuildOneRewardIcon)->Unit(benchmark::kMicrosecond);
