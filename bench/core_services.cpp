// The event bus and the server clock's poll (targets: postEvent to 100
// listeners at most 5 us; one poll with 1,000 pending calls at most 50 us).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "base/Runtime.h"

using namespace orv;
using namespace orv::app;

static void BM_PostEventTo100Listeners(benchmark::State& state) {
  ObjNotification bus;
  int64_t sum = 0;
  for (int i = 0; i < 100; ++i) bus.addEventListener("P0", [&sum, i] { sum += i; }, i);
  for (auto _ : state) {
    bus.postEvent("p0");
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PostEventTo100Listeners);

static void BM_PostEventWithPayload(benchmark::State& state) {
  ObjNotification bus;
  int64_t sum = 0;
  for (int i = 0; i < 100; ++i)
    bus.addEventListener("P0", [&sum](EventData* p) { sum += (*p)["Coin"].get<int64_t>(); }, i);
  EventData payload = {{"Coin", 5}};
  for (auto _ : state) bus.postEvent("p0", &payload);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PostEventWithPayload);

static void BM_TimeEventPollWith1000Pending(benchmark::State& state) {
  VirtualClock clock;
  Random random(1);
  ScopedRuntime runtime(clock, random);
  TimeEvent t(-4, DeviceZone{8 * 3600, false});
  for (int i = 0; i < 500; ++i) t.addOnceDealyEvent(3600 + i, [] {});
  for (int i = 0; i < 500; ++i) t.addOnceSpeTimeEvent(23, 59, i % 60, [] {});
  for (auto _ : state) t.onUpdate();
  state.counters["pending"] = static_cast<double>(t.pendingCount());
}
BENCHMARK(BM_TimeEventPollWith1000Pending)->Unit(benchmark::kMicrosecond);
