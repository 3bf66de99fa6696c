// One battle-band request through the adapter: the screen's record read into
// its typed request, dealt by the dispatcher, answered as a notification and
// handed back as a record to the screen's wrapper (target: at most 5 us).
#include <benchmark/benchmark.h>

#include "app/battle/BSBattle.h"
#include "app/network/BattleNetAdapter.h"
#include "base/Log.h"

using namespace orv;
using namespace orv::app;

namespace {

battle::BattleSetup twoAside() {
  battle::BattleSetup s;
  s.side1.PlayerID = 1001;
  for (int slot : {1, 2}) {
    battle::UnitBattleData u;
    u.ID = slot;
    u.Lvl = 1;
    u.FmtIdx = slot;
    u.Attr2.HP = 1000;
    u.Attr2.MvSpeed = 120;
    s.side1.HeroIf.push_back(u);
    u.ID = 10000 + slot;
    s.side2.HeroIf.push_back(u);
  }
  s.params.PvpType = EPVP_PVEIns;
  s.params.insID = {101, 1};
  s.seeds = {11, 22};
  return s;
}

void BM_MoveRequestThroughTheAdapter(benchmark::State& state) {
  const LogSink previous = setLogSink([](LogLevel, std::string_view) {});
  battle::BSBattle session;
  battle::FixedStepSource steps{1.0 / 12.0};
  session.enterBattle(twoAside(), steps);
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
