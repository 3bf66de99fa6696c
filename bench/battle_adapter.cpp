// One battle-band request through the adapter: the screen's record read into
// its typed request, dealt by the dispatcher, answered as a notification and
// handed back as a record to the screen's wrapper (target: at most 5 us).
#include <benchmark/benchmark.h>

#include "app/battle/BSBattle.h"
#include "battle/BattleTestSetup.h"
#include "app/network/BattleNetAdapter.h"
#include "base/Log.h"

using namespace orv;
using namespace orv::app;

namespace {


void BM_MoveRequestThroughTheAdapter(benchmark::State& state) {
  const LogSink previous = setLogSink([](LogLevel, std::string_view) {});
  battle::BSBattle session;
  battle::FixedStepSource steps{1.0 / 12.0};
  session.enterBattle(battle::test::walkerSetup({1, 2}, {1, 2}), steps);
  for (int i = 0; i < 40; ++i) session.logicRunByCli();  // out of their birth
  BattleNetAdapter adapter([&session] { return &session; });
  int64_t answered = 0;
  adapter.registerCommand(battle::MSGID_move_ACK,
                          [&answered](int32_t, uint32_t, int32_t, MsgData& body) { answered += body.size(); });
  MsgData near = {{"PID", 1001}, {"ID", 1}, {"Pos", {{"x", 500}, {"y", 100}}}};
  MsgData far = {{"PID", 1001}, {"ID", 1}, {"Pos", {{"x", 520}, {"y", 120}}}};
  bool flip = false;
  for (auto _ : state) {
    adapter.dealReq(battle::MSGID_move_REQ, flip ? far : near);
    flip = !flip;
  }
  benchmark::DoNotOptimize(answered);
  setLogSink(previous);
}
BENCHMARK(BM_MoveRequestThroughTheAdapter);

}  // namespace
