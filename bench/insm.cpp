// The campaign progress model: the login's fill of a complete campaign (112
// normal and 112 elite stages, all six special lines full) with its chapter
// star records, and a first clear of a main stage with its four events.
// Targets: init at most 2 ms, a result with its events at most 50 us.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/CampaignEvents.h"
#include "app/models/instance/InsM.h"

namespace {

using nlohmann::json;
using namespace orv::app;

json stages(int count, int base, int64_t now) {
  json list = json::array();
  for (int k = 1; k <= count; ++k)
    list.push_back({{"ID", base + k}, {"Score", 3}, {"LPNum", 1}, {"LPTime", now}, {"ReNum", 0}, {"ReTime", 0}});
  return {{"InstNum", count}, {"InstIf", list}};
}

json line(int base, int levels, int64_t now) {
  json list = json::array();
  for (int k = 1; k <= levels; ++k) list.push_back({{"InsID", base + k}, {"Score", 3}, {"LPNum", 1}, {"LPTime", now}});
  return {{"InsNum", levels}, {"InsIf", list}, {"Num", 2}, {"LstChlgT", now}};
}

json completeCampaign(int normal, int64_t now) {
  return {{"Normal", stages(normal, 0, now)},
          {"NSID", 0},
          {"Elite", stages(112, ELITE_BASE_ID, now)},
          {"ChapterLst", json::array({1, 2, 3, 10001})},
          {"Trial", line(TRIAL_START_INS_ID, MAX_SPE_INS_DIFFICULTY, now)},
          {"Bone", line(BONE_START_INS_ID, MAX_SPE_INS_DIFFICULTY, now)},
          {"Man", line(MAN_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY, now)},
          {"Knife", line(KNIFE_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY, now)},
          {"Woman", line(WOMAN_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY, now)},
          {"Magic", line(MAGIC_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY, now)}};
}

struct CampaignRig : orv::bench::ClientModelsRig {
  CampaignRig() : ClientModelsRig("insm") {
    for (std::string_view ev : {INSTANCE_RED_SHOW, INSTANCE_CHAP_FULLMARK, INSTANCE_NEW, INSTANCE_UPDATA})
      ObjNotificationM->addEventListener(ev, [this](EventData*) { ++events; }, "bench");
  }
  int64_t events = 0;
};

void BM_InsMInitOfACompleteCampaign(benchmark::State& state) {
  CampaignRig rig;
  const json instIf = completeCampaign(112, TimeEventM->getTimes());
  InsM->init(instIf);  // the tables load once, outside the timing
  for (auto _ : state) {
    InsM->clear();
    InsM->init(instIf);
    benchmark::DoNotOptimize(InsM->boxCanGet());
  }
}
BENCHMARK(BM_InsMInitOfACompleteCampaign)->Unit(benchmark::kMicrosecond);

void BM_InsMFirstClearWithItsEvents(benchmark::State& state) {
  CampaignRig rig;
  const int64_t now = TimeEventM->getTimes();
  const json instIf = completeCampaign(13, now);
  const json result{{"ID", 14}, {"SID", 0}, {"Score", 3}, {"LPNum", 1}, {"LPTime", now}, {"ReNum", 0}, {"ReTime", 0}};
  for (auto _ : state) {
    state.PauseTiming();
    InsM->init(instIf);
    state.ResumeTiming();
    InsM->setDataByBattle(result, INS_TYPE_NOR);
  }
  if (rig.events == 0) state.SkipWithError("the result posted no event");
}
BENCHMARK(BM_InsMFirstClearWithItsEvents)->Unit(benchmark::kMicrosecond);

}  // namespace
