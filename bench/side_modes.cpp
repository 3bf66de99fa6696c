// The side modes' clocks that the main city runs: the demon invasion's
// countdown on every frame, over 20 running invasions with 40 bus listeners
// on the time events (target: at most 20 us a pass), and the mines'
// one-second tick over 5 own mines and 10 open invitations (target: at most
// 10 us a tick), and the world boss's status check of every city second
// (target: at most 5 us).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

#include "ClientModelsRig.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/events/EvilEvents.h"
#include "app/models/evil/EvilM.h"
#include "app/models/mine/MineM.h"
#include "app/models/worldboss/WorldBossM.h"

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

// A mine block of five running own mines (twelve hours each) and the
// invitation list of ten running mines of other players.
void BM_MineCheckMineTime(benchmark::State& state) {
  bench::ClientModelsRig rig("bench-mine");
  TimeEventM->syncSevTime(1767225600);
  const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  nlohmann::json mines = nlohmann::json::array();
  for (int i = 1; i <= 5; ++i)
    mines.push_back({{"OwnIdx", i},
                     {"MineType", 1 + i % 2},
                     {"TimeType", 3},
                     {"MStartMT", now - 60 * i},
                     {"HeroFmt", {{"Num", 1}, {"HeroLst", {{{"HeroID", i}, {"FmtIdx", 0}}}}}},
                     {"LstSH4UT", 0},
                     {"LstSH4FT", 0}});
  mineM->init({{"PlayerID", 9001},
               {"MNum", 5},
               {"MLst", mines},
               {"ReHeroNum", 0},
               {"ReHeoLst", nlohmann::json::array()},
               {"Energy", 10},
               {"LstRefreT", now},
               {"StartBtT", 0},
               {"EndRobTime", 0},
               {"MineInfo", {{"MinePNum", 0}, {"MinePLst", nlohmann::json::array()}}}});
  nlohmann::json invitations = nlohmann::json::array();
  for (int i = 0; i < 10; ++i)
    invitations.push_back(
        {{"MineType", 1},
         {"TimeType", 3},
         {"MinePNum", 1},
         {"MinePLst", {{{"Pos", 0}, {"Idx", 1}, {"PlayerIf", {{"PlayerID", 5000 + i}}}, {"StartMineT", now - 30 * i}}}}});
  mineM->onOpenHm({{"Num", 10}, {"MineLst", invitations}});
  if (mineM->getMnum() != 5 || mineM->getAssistMineNum() != 10) {
    state.SkipWithError("the mines or the invitations did not load");
    return;
  }
  for (auto _ : state) {
    mineM->checkMineTime();
    benchmark::DoNotOptimize(mineM->isShowMineMarker());
  }
  // The clock stands still: nothing may have ended during the run.
  if (mineM->getAssistMineNum() != 10 || mineM->getMineFinishFlag())
    state.SkipWithError("an invitation or a mine ended during the run");
}
BENCHMARK(BM_MineCheckMineTime);

// The world boss open in the zone, on a clock that stands still.
void BM_WorldBossCheckOpenTime(benchmark::State& state) {
  bench::ClientModelsRig rig("bench-worldboss");
  TimeEventM->syncSevTime(1767225600);
  WorldBossM->setIsOpen(100);
  WorldBossM->checkOpenTime();
  const int status = WorldBossM->getWorldBossStatus();
  if (!WorldBossM->getIsOpen()) {
    state.SkipWithError("the world boss did not open");
    return;
  }
  for (auto _ : state) {
    WorldBossM->checkOpenTime();
    benchmark::DoNotOptimize(WorldBossM->getWorldBossStatus());
  }
  if (WorldBossM->getWorldBossStatus() != status) state.SkipWithError("the status changed while the clock stood still");
}
BENCHMARK(BM_WorldBossCheckOpenTime);

}  // namespace
