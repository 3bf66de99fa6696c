// The activity manager: the rebuild of a table of 500 rows over 40 types
// (target: at most 3 ms), a red-dot recount over the 40 objects (target: at
// most 200 us), one IconShow parse (target: at most 2 us) and the fetch's
// read of a 500-row cache from the player's settings file (target: at most
// 5 ms; the request itself goes nowhere, no game server is connected).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "ActivityBenchRows.h"
#include "BenchServices.h"
#include "ClientBenchRig.h"
#include "ClientModelsRig.h"
#include "app/CoreServices.h"
#include "app/GameDataM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/IconShow.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int kActBenchRows = 500, kActBenchTypes = 40;
constexpr int64_t kActBenchNow = 1767225600;

// 40 types with a kind of their own (the creation-day types left out),
// 12 or 13 running rows each.
nlohmann::json actBenchCache() {
  std::vector<int> types;
  for (int t = 1; t <= 61 && static_cast<int>(types.size()) < kActBenchTypes; ++t)
    if (t < 57 || t > 59) types.push_back(t);
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < kActBenchRows; ++i) {
    const int type = types[static_cast<size_t>(i % kActBenchTypes)];
    const int idx = i / kActBenchTypes + 1;
    rows.push_back(orv::bench::activityBenchRow(type, idx, kActBenchNow, "活动"));
  }
  return {{"CliVerNum", 7}, {"activityprop", rows}};
}

// The core services and models on a headless director, the cache stored
// in the player's settings file and read into the manager.
struct ActBenchRig : orv::bench::ClientModelsRig {
  explicit ActBenchRig(const char* name) : ClientModelsRig(name) {
    TimeEventM->syncSevTime(kActBenchNow);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"VipLvl", 2}});
    GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID());
    GameDataM->save(ActivityModel::kCacheKey, actBenchCache());
    ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu);
  }
};

}  // namespace

static void BM_ActivityRebuild500RowsOver40Types(benchmark::State& state) {
  ActBenchRig r("orvane-bench-activity-rebuild");
  for (auto _ : state) {
    ActivityM->initActProp();
    benchmark::DoNotOptimize(ActivityM->getActTotalNum());
  }
  if (ActivityM->actObjArr().size() != static_cast<size_t>(kActBenchTypes)) state.SkipWithError("not every type has its object");
}
BENCHMARK(BM_ActivityRebuild500RowsOver40Types)->Unit(benchmark::kMicrosecond);

static void BM_ActivityRecountOver40Objects(benchmark::State& state) {
  ActBenchRig r("orvane-bench-activity-recount");
  ActivityM->initActProp();
  for (auto _ : state) ActivityM->doUpdateHasMarker();
}
BENCHMARK(BM_ActivityRecountOver40Objects)->Unit(benchmark::kMicrosecond);

static void BM_ActivityIconShowParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(parseIconShow("{ID = 12, Param1 = 1, Param2 = 5; UseIconType = \"hero\",}"));
}
BENCHMARK(BM_ActivityIconShowParse)->Unit(benchmark::kNanosecond);

static void BM_ActivityReadA500RowCache(benchmark::State& state) {
  ActBenchRig r("orvane-bench-activity-cache");
  for (auto _ : state) {
    ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu);
    benchmark::DoNotOptimize(ActivityM->actPropLocal());
  }
}
BENCHMARK(BM_ActivityReadA500RowCache)->Unit(benchmark::kMicrosecond);
