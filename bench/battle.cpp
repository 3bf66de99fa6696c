// The battle engine alone (bench_battle links orvane_battle only). Targets,
// on one core of an optimised build:
//  - a 2 x 10 walker battle of 300 s battle time around three barriers with a
//    typed no-op sink: at most 20 ms, and 0 allocations per frame after set-up;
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

BattleSetup twoByTen() {
  BattleSetup s;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  for (int i = 1; i <= 10; ++i) {
    for (SideBattleData* side : {&s.side1, &s.side2}) {
      UnitBattleData u;
      u.ID = side == &s.side1 ? i : 10000 + i;
      u.Lvl = u.Star = u.Color = 1;
      u.FmtIdx = i;
      u.Attr2.HP = 1000;
      u.Attr2.MvSpeed = 95 + 5 * i;
      if (i == 10) u.Pos = BPos{side == &s.side1 ? 200.0 : 940.0, 150};
      side->HeroIf.push_back(u);
    }
  }
  s.params.insID = {101, 1};
  s.field = threeBarriers();
  s.seeds = {20240101, 7};
  return s;
}

void BM_Battle2x10Walkers300s(benchmark::State& state) {
  const BattleSetup setup = twoByTen();
  BSBattle battle;
  NoSink sink;
  battle.setSink(&sink);
  FixedStepSource steps(BattleLogicFrameInteval);
  uint64_t frames = 0, allocations = 0;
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
    benchmark::DoNotOptimize(battle.hash());
  }
  const double perFrame = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = perFrame;
  if (allocations > 0) state.SkipWithError("a logic frame allocated after set-up");
}
BENCHMARK(BM_Battle2x10Walkers300s)->Unit(benchmark::kMillisecond);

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
