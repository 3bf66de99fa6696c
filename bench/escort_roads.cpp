// The escort roads applying a whole list of 20 caravans (3 legendary): the
// shuffle, the choice of road and slot with each caravan's clear gap to
// those already on the road, the placement and one move each (target: at
// most 2 ms, reported, not enforced). The list starts a caravan a minute:
// those that keep no gap anywhere wait for a later list, and the roads hold
// the same ones every time.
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
// Starting a minute apart, ten of this list keep their gap on the roads.
constexpr int kAtLeastPlaced = 8;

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
  int placed = -1;
  for (auto _ : state) {
    // The same shuffle on every pass, so the same caravans find room.
    escortUi::escortRoadRandom().seed(68);
    roads->updatePlayer(list, 0);
    state.PauseTiming();
    // The roads full: at least eight of the twenty find a slot, and the same
    // number on every pass.
    const int shown = roads->shownCount();
    if (shown < kAtLeastPlaced || (placed >= 0 && shown != placed)) {
      const std::string why = "the roads placed " + std::to_string(shown) + " of the twenty caravans (" +
                              (placed >= 0 ? std::to_string(placed) + " the pass before" : std::string("the first pass")) +
                              ")";
      state.SkipWithError(why.c_str());
      break;
    }
    placed = shown;
    roads->onExit();
    panel->removeFromParent();
    panel = engine::ui::Layout::create();
    panel->setContentSize({1136, 520});
    r.director.getRunningScene()->addChild(panel);
    roads = escortUi::EscortPlayerList::create({}, panel.get());
    state.ResumeTiming();
  }
  state.counters["placed"] = placed;
  roads->onExit();
}
BENCHMARK(BM_EscortRoadsApplyTwenty)->Unit(benchmark::kMicrosecond);
