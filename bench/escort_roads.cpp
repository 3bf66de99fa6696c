// The escort roads applying a whole list of 20 caravans (3 legendary): the
// shuffle, the choice of road and slot, the placement and one move each
// (target: at most 2 ms, reported, not enforced).
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ClientModelsRig.h"
#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "app/uitab/escort/playerList/EscortPlayerList.h"
#include "engine/ui/Layout.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int64_t kEscortBenchNow = 1767225600;

nlohmann::json escortBenchList() {
  const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < 20; ++i)
    list.push_back({{"PlayerID", 5000 + i},
                    {"Nickname", "Rider" + std::to_string(i)},
                    {"EscortKind", i < 3 ? 5 : 1 + i % 4},
                    {"StartEsctT", now - 60 * i},
                    {"EscortT", 1800}});
  return list;
}

}  // namespace

static void BM_EscortRoadsApplyTwenty(benchmark::State& state) {
  orv::bench::ClientModelsRig r("orvane-bench-escort-roads");
  TimeEventM->syncSevTime(kEscortBenchNow);
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"VipLvl", 0}});
  auto panel = engine::ui::Layout::create();
  panel->setContentSize({1136, 520});
  r.director.getRunningScene()->addChild(panel);
  auto roads = escortUi::EscortPlayerList::create({}, panel.get());
  const nlohmann::json list = escortBenchList();
  escortUi::escortRoadRandom().seed(68);
  for (auto _ : state) {
    roads->updatePlayer(list, 0);
    state.PauseTiming();
    if (roads->shownCount() != 20) {
      state.SkipWithError("the roads did not place all twenty caravans");
      break;
    }
    roads->onExit();
    panel->removeFromParent();
    panel = engine::ui::Layout::create();
    panel->setContentSize({1136, 520});
    r.director.getRunningScene()->addChild(panel);
    roads = escortUi::EscortPlayerList::create({}, panel.get());
    state.ResumeTiming();
  }
  roads->onExit();
}
BENCHMARK(BM_EscortRoadsApplyTwenty)->Unit(benchmark::kMicrosecond);
