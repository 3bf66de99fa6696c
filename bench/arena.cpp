// The arena family's screens on the headless backend. The PvP hub, from its
// onEnter to its first drawn frame, with the three tiles built and counted
// (target: at most 16 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "ScreenFirstFrame.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/StandInModels.h"
#include "app/uitab/arenaEntrance/uiArenaEntranceController.h"

using namespace orv;
using namespace orv::app;

namespace {

struct HubRig : orv::bench::ClientModelsRig {
  HubRig() : ClientModelsRig("orvane-bench-arena-hub") {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}});
    arenaM->initByLogin({{"HTRank", 40}, {"LeftChlgN", 5}});
    wushuangM->setLeftChlgN(3);
  }
};

}  // namespace

static void BM_ArenaHubFirstFrame(benchmark::State& state) {
  HubRig r;
  orv::bench::timeScreenFirstFrame<uiArenaEntranceController>(
      state, r.director, uiArenaEntranceController::kLayout, uiArenaEntranceController::Name,
      [](uiArenaEntranceController& hub) {
        for (int i = 1; i <= arenaItem::kCount; ++i)
          if (!hub.item(i)) return false;
        return hub.item(arenaItem::kArena)->countLabel().getString() == getLangTxt(arenaItem::kCountText) + "5";
      },
      "the hub did not show its three tiles with the arena's count");
}
BENCHMARK(BM_ArenaHubFirstFrame)->Unit(benchmark::kMillisecond);

// ---- the arena screen (added with the arena screen itself) ----
// From the open reply to the first drawn frame with three opponent cards
// (target: at most 16 ms).
// A full refresh of the opponent list (target: at most 2 ms).
// One tick of the cool-down display (target: at most 50 us).
// The line-up icon row's setFmt of five heroes with setBgHide (target: at most 200 us).
