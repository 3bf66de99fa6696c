// The battle engine alone (bench_battle links orvane_battle only). Targets,
// on one core of an optimised build:
//  - a 2 x 10 battle of 300 s battle time around three barriers, the units
//    walking in, seeking and taking the stand-in damage, with a typed no-op
//    sink: at most 20 ms, and 0 allocations per frame after set-up;
//  - one logic frame with 30 living units a side: at most 20 us;
//  - 10,000 path steps around three barriers: at most 2 ms;
//  - one position notification rounded and delivered typed: at most 1 us,
//    with its JSON form: at most 5 us;
//  - one pass of a timer queue of 1,000 entries: at most 20 us, no allocation.
#include <benchmark/benchmark.h>

#include "app/battle/BSBattle.h"
#include "props/AllocationCounter.h"

using namespace orv::app::battle;
using orv::app::props::AllocationCounter;

namespace {

struct NoSink final : BattleSink {
  uint64_t seen = 0;
  void deliver(const BNotice&) override { ++seen; }
};

struct JsonSink final : BattleSink {
  std::size_t bytes = 0;
  void deliver(const BNotice& n) override { bytes += toMsgData(n).size(); }
};

FieldSceneLayout threeBarriers() {
  FieldSceneLayout f;
  f.slots[0] = FieldSlot{1, FK_LowerBar, 2, 7, 3, 1};
  f.slots[1] = FieldSlot{2, FK_HightBar, 4, 10, 3, 1};
  f.slots[2] = FieldSlot{3, FK_Tower, 1, 14, 2, 1};
  return f;
}

UnitBattleData fighter(int id, int fmtIdx, double hp, double speed) {
  UnitBattleData u;
  u.ID = id;
  u.Lvl = u.Star = u.Color = 1;
  u.FmtIdx = fmtIdx;
  u.Attr2.HP = hp;
  u.Attr2.PAttack = 100;
  u.Attr2.PArmor = 20;
  u.Attr2.MvSpeed = speed;
  u.Attr2.AtkSpeed = 100;
  u.Attr3.PCrit = 20;
  return u;
}

// Tuned so that the battle still runs at 300 s: hits of a few points a
// second against HP in the thousands, and a few units lost on the way.
BattleSetup twoByTen() {
  BattleSetup s;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  for (int i = 1; i <= 10; ++i) {
    for (SideBattleData* side : {&s.side1, &s.side2}) {
      UnitBattleData u = fighter(side == &s.side1 ? i : 10000 + i, i, 900 + 150 * i, 95 + 5 * i);
      if (i == 10) u.Pos = BPos{side == &s.side1 ? 200.0 : 940.0, 150};
      side->HeroIf.push_back(u);
    }
  }
  s.params.insID = {101, 1};
  s.field = threeBarriers();
  s.seeds = {20240101, 7};
  s.entry.scripted = ScriptedDamage{1, 0, 0.05, 1, 100};
  return s;
}

void BM_Battle2x10Units300s(benchmark::State& state) {
  const BattleSetup setup = twoByTen();
  BSBattle battle;
  NoSink sink;
  battle.setSink(&sink);
  FixedStepSource steps(BattleLogicFrameInteval);
  uint64_t frames = 0, allocations = 0;
  double btime = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battle.enterBattle(setup, steps);
    state.ResumeTiming();
    AllocationCounter counter;
    while (battle.running() && battle.getBTime() < 300) {
      battle.logicRunByCli();
      ++frames;
    }
    allocations += counter.count();
    btime = battle.getBTime();
    benchmark::DoNotOptimize(battle.hash());
  }
  const double perFrame = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["btime"] = btime;
  state.counters["allocs_per_frame"] = perFrame;
  if (allocations > 0) state.SkipWithError("a logic frame allocated after set-up");
  if (btime < 300) state.SkipWithError("the battle ended before 300 s: retune the stand-in damage");
}
BENCHMARK(BM_Battle2x10Units300s)->Unit(benchmark::kMillisecond);

// 30 units a side, placed on the field and engaged: then one frame at a time.
void BM_OneFrame30UnitsASide(benchmark::State& state) {
  BattleSetup s;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  for (int i = 1; i <= 30; ++i) {
    UnitBattleData a = fighter(1 + (i - 1) % 40, i, 1e9, 120);
    a.Pos = BPos{380.0 + 12 * ((i - 1) / 6), 25.0 + 50 * ((i - 1) % 6)};
    UnitBattleData b = fighter(10000 + i, i, 1e9, 120);
    b.Pos = BPos{760.0 - 12 * ((i - 1) / 6), 25.0 + 50 * ((i - 1) % 6)};
    s.side1.HeroIf.push_back(a);
    s.side2.HeroIf.push_back(b);
  }
  s.params.insID = {101, 1};
  s.seeds = {99, 5};
  s.entry.scripted = ScriptedDamage{1, 0, 0.05, 1, 100};
  BSBattle battle;
  NoSink sink;
  battle.setSink(&sink);
  FixedStepSource steps(BattleLogicFrameInteval);
  battle.enterBattle(s, steps);
  for (int i = 0; i < 240; ++i) battle.logicRunByCli();  // walk up and engage
  for (auto _ : state) {
    battle.logicRunByCli();
    benchmark::DoNotOptimize(battle.hash());
  }
  state.counters["alive"] = battle.player1()->getAliveNum() + battle.player2()->getAliveNum();
  if (battle.player1()->getAliveNum() < 30 || battle.player2()->getAliveNum() < 30)
    state.SkipWithError("a unit died: the frame would not hold 30 living units a side");
}
BENCHMARK(BM_OneFrame30UnitsASide)->Unit(benchmark::kMicrosecond);

void BM_PathSteps10000AroundThreeBarriers(benchmark::State& state) {
  BattleContext battle;
  battle.scene.init({101, 1}, threeBarriers());
  battle.pathFinder.init();
  battle.clocks.CurFrameCostTime = BattleLogicFrameInteval;
  const BPos goals[] = {{1100, 40}, {30, 260}, {1000, 280}, {60, 20}};
  for (auto _ : state) {
    BPos at{30, 150};
    int goal = 0;
    for (int i = 0; i < 10000; ++i) {
      const BPos next = battle.pathFinder.getNextPosByBar(at, goals[goal], 150).first;
      if (next == at || next == goals[goal]) goal = (goal + 1) % 4;
      at = next;
    }
    benchmark::DoNotOptimize(at);
  }
}
BENCHMARK(BM_PathSteps10000AroundThreeBarriers)->Unit(benchmark::kMillisecond);

template <class Sink>
void changePos(benchmark::State& state) {
  BattleClocks clocks;
  clocks.timeNoSB = 123.4567891;
  BNotifier notifier(clocks);
  Sink sink;
  notifier.setSink(&sink);
  double x = 0.1234567;
  for (auto _ : state) {
    notifier.changePos(1001, 3, BPos{x, 151.23456}, BPos{x + 10.0004, 149.99951}, 0.0933333, 1);
    x += 0.37;
  }
  benchmark::DoNotOptimize(sink);
}
void BM_ChangePosTyped(benchmark::State& state) { changePos<NoSink>(state); }
void BM_ChangePosJson(benchmark::State& state) { changePos<JsonSink>(state); }
BENCHMARK(BM_ChangePosTyped);
BENCHMARK(BM_ChangePosJson);

uint64_t gTicks = 0;
void tick(BattleContext&, uint32_t, const TimerParams& p) { gTicks += static_cast<uint64_t>(p.a); }

void BM_TimerQueueOf1000OnePass(benchmark::State& state) {
  BattleContext battle;
  battle.timers.reserve(1000);
  for (int i = 0; i < 1000; ++i) battle.timers.addForeverEvent(0, tick, 0, TimerParams{1});
  battle.clocks.time += 1;
  battle.timers.run(battle);  // the first pass sizes the snapshot
  uint64_t allocations = 0;
  for (auto _ : state) {
    battle.clocks.time += BattleLogicFrameInteval;
    AllocationCounter counter;
    battle.timers.run(battle);
    allocations += counter.count();
  }
  state.counters["allocs"] = static_cast<double>(allocations);
  if (allocations > 0) state.SkipWithError("a timer pass allocated");
  benchmark::DoNotOptimize(gTicks);
}
BENCHMARK(BM_TimerQueueOf1000OnePass)->Unit(benchmark::kMicrosecond);

}  // namespace
