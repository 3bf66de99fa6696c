// Opening the money tree with the 200 shake records the activity model
// keeps: building the screen, its scene, boxes and reward kinds, a notice
// line for every record, and its first frame (target: at most 30 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "ActivityBenchRows.h"
#include "ClientModelsRig.h"
#include "app/GameDataM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/altar/moneytree/UIMoneyTreeController.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int64_t kTreeBenchNow = 1767225600;

// Fills the list to the model's own limit, so the benchmark follows if kMaxMTreeRecords changes.
// GetTime rises by one second per record, from 2000 s before the bench time.
nlohmann::json treeBenchRecords() {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < static_cast<int>(ActivityModel::kMaxMTreeRecords); ++i) {
    // The kinds take turns by i % 3, and Param2 names an item for the item kind alone. Record 10,
    // for example, is coins: Param1 is 20, Param2 is 0, and XNum is 2 because 10 divides by 5.
    const int kind = i % 3 == 0 ? ERK_Item : i % 3 == 1 ? ERK_Coin : ERK_Gold;
    list.push_back({{"PlayerIf", {{"PlayerID", 5000 + i}, {"Nickname", "player" + std::to_string(i)}}},
                    {"EncIf", {{"ID", kind}, {"Param1", 10 + i}, {"Param2", kind == ERK_Item ? 12001 : 0}}},
                    {"XNum", i % 5 == 0 ? 2 : 1},
                    {"GetTime", kTreeBenchNow - 2000 + i}});
  }
  return list;
}

}  // namespace

static void BM_MoneyTreeOpenWith200Records(benchmark::State& state) {
  orv::bench::ClientModelsRig r("orvane-bench-money-tree");
  TimeEventM->syncSevTime(kTreeBenchNow);
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"VipLvl", 2}, {"Gold", 500}});
  // Needs the ID that Player->init has just set, and comes before the save below.
  GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID());
  nlohmann::json rows =
      nlohmann::json::array({orv::bench::activityBenchRow(luaDefine::ACT_Money_Tree, 1, kTreeBenchNow, "Tree")});
  // Must be stored before the fetch, which has nothing else to read. The table holds one row, the
  // money tree's.
  GameDataM->save(ActivityModel::kCacheKey, nlohmann::json{{"CliVerNum", 7}, {"activityprop", rows}});
  // No server answers: the fetch reads the stored table, which is rebuilt here.
  ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu);
  ActivityM->initActProp();
  // The shake records don't come from the stored table; they are handed to the model separately,
  // under MTreeLst.
  ActivityM->initActReceivedIf({{"MTreeLst", treeBenchRecords()}});
  // A new controller is made in every pass, so its construction is part of the time, as are adding
  // the screen and the first frame.
  for (auto _ : state) {
    auto screen = std::make_shared<moneytree::UIMoneyTreeController>(luaDefine::ACT_Money_Tree);
    auto ui =
        ScenesM->addCCSUI(screen, moneytree::UIMoneyTreeController::kLayout, moneytree::UIMoneyTreeController::kName);
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    // Read after the frame and with the timer paused. A missing line or box would make the opening
    // cheaper than the real one, so it ends the run with an error.
    if (screen->noticeLines().size() != ActivityModel::kMaxMTreeRecords || screen->boxes().size() != 4) {
      state.SkipWithError("the screen did not show 200 lines and four boxes");
      break;
    }
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MoneyTreeOpenWith200Records)->Unit(benchmark::kMillisecond);
