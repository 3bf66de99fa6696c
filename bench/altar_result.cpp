// The summon result of a ten-summon reply: from the reply to the frame of
// the first reveal, that is building the overlay and its ten places, writing
// the ten rewards into the bag and stepping to the first place's reveal
// (target: at most 5 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "ClientModelsRig.h"
#include "app/common/ClientConstants.h"
#include "app/models/Player.h"
#include "app/uitab/altar/callArm/callArmPanel.h"

using namespace orv;
using namespace orv::app;

namespace {

nlohmann::json tenReply() {
  std::vector<nlohmann::json> entries;
  const int goods[] = {12001, 12002, 12003, 12004, 12005, 16001, 22001, 10002, 26004, 30011};
  for (int k = 0; k < 10; ++k)
    entries.push_back({{"GoodType", ERK_Item},
                       {"GoodsIf", {{"GoodsIf", {{"ID", ERK_Item}, {"Param1", k + 1}, {"Param2", goods[k]}}}}}});
  return {{"ErrCode", 0}, {"CurDmd", 100}, {"GoodsIf", {{"EncNum", 10}, {"EncInfo", entries}}}};
}

}  // namespace

static void BM_AltarTenResultToFirstReveal(benchmark::State& state) {
  orv::bench::ClientModelsRig r("orvane-bench-altar-result");
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Gold", 5000}});
  const nlohmann::json reply = tenReply();
  for (auto _ : state) {
    auto panel = altar::callArmPanel::create(nullptr);
    r.director.getRunningScene()->addChild(panel);
    panel->initTen(altar::callArmPanel::kDiamond, reply);
    r.director.stepFrame(altar::callArmPanel::kRevealStep + 0.001);
    state.PauseTiming();
    if (!panel->place(1) || !panel->place(1)->revealed()) {
      state.SkipWithError("the first place was not revealed in its frame");
      break;
    }
    panel->removeThis(true);
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AltarTenResultToFirstReveal)->Unit(benchmark::kMillisecond);
