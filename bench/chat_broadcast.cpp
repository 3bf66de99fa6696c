// One system broadcast turned into its line: the sentence of an arena rank
// with its name links and replay, and of a world-boss kill with its rewards
// (target: at most 20 us each), and a notification of 60 records filed by
// the chat service.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "app/TimeEventM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/Player.h"
#include "app/models/chat/SysChatContent.h"

using namespace orv;
using namespace orv::app;

namespace {

struct BroadcastRig : bench::ClientModelsRig {
  BroadcastRig() : ClientModelsRig("bench-chat-broadcast") {
    Player->init(nlohmann::json{{"ID", 1001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(1767225600);
  }
};

nlohmann::json arenaRank() {
  return {{"WinNi", "Aster"}, {"WinID", 1001}, {"LoseNi", "Rook"}, {"LoseID", 9001}, {"WinRank", 3},
          {"BLIdx", 1767200000}};
}

void BM_ArenaRankLine(benchmark::State& state) {
  BroadcastRig rig;
  const ChatSysMsg msg{1, arenaRank()};
  SysChatContent builder;
  for (auto _ : state) benchmark::DoNotOptimize(builder.getSysChatContent(msg));
}
BENCHMARK(BM_ArenaRankLine);

void BM_WorldBossKillLine(benchmark::State& state) {
  BroadcastRig rig;
  const ChatSysMsg msg{25, nlohmann::json{{"Nickname", "Vale"}, {"PID", 9002}}};
  SysChatContent builder;
  for (auto _ : state) benchmark::DoNotOptimize(builder.getSysChatContent(msg));
}
BENCHMARK(BM_WorldBossKillLine);

void BM_NotificationOfSixtyRecords(benchmark::State& state) {
  BroadcastRig rig;
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < 60; ++i) list.push_back({{"ChatType", 1}, {"SysChat", arenaRank()}});
  const nlohmann::json body{{"ChatIf", {{"Num", 60}, {"SysChatLst", list}}}};
  for (auto _ : state) {
    ChatScheduler->doInit();
    ChatScheduler->onSysChatNtf(body);
    benchmark::DoNotOptimize(ChatScheduler->sysMsgIdx());
  }
}
BENCHMARK(BM_NotificationOfSixtyRecords);

}  // namespace
