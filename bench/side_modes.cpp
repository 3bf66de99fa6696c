// The demon invasion's countdown, which the main city runs on every frame:
// 20 running invasions with 40 bus listeners on the time events (target:
// at most 20 us a pass).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

#include "ClientModelsRig.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/EventNames.h"
#include "app/models/evil/EvilM.h"

using namespace orv;
using namespace orv::app;

namespace {

void BM_EvilCountLastStayTimes(benchmark::State& state) {
  bench::ClientModelsRig rig("bench-evil");
  TimeEventM->syncSevTime(1767225600);
  const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  for (int i = 0; i < 20; ++i) {
    nlohmann::json stages = nlohmann::json::array();
    for (int s = 0; s < 3; ++s) stages.push_back({{"InsID", 30011 + s}, {"InsSID", 0}, {"SealPID", 0}, {"SealF", 0}});
    EvilM->onEvilInstanceNtf({{"EvilInIf", {{"TriPID", 7000 + i}, {"TriT", now - 60 * i}, {"InsLst", stages}}}});
  }
  int redraws = 0;
  for (int l = 0; l < 40; ++l)
    ObjNotificationM->addEventListener(
        l % 2 ? EVIL_TIME_UPDATA : EVIL_TIME_OUT, [&redraws](EventData*) { ++redraws; },
        ListenerKey("bench" + std::to_string(l)));
  for (auto _ : state) {
    EvilM->countLastStayTimes();
    benchmark::DoNotOptimize(redraws);
  }
  if (EvilM->evilsNum() != 20) state.SkipWithError("an invasion ran out during the run");
}
BENCHMARK(BM_EvilCountLastStayTimes);

}  // namespace
