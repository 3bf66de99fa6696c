// The battle screen on a fought battle: the 20 units of the skirmish fixture
// walking in, casting and hitting, with two projectiles and a ground effect
// on the field, drawn through the software renderer at 48 frames a second
// (target: a whole frame in at most 16 ms, median of 600; update and
// drawing are reported apart), and one notification reaching its unit view,
// typed and from its JSON body (targets: 5 and 15 microseconds). Each frame
// benchmark reports its median frame as `median_ms`. The skirmish's arena
// replay played at speed-up 2.3 and 48 frames a second reports its slowest
// frames (`p99_ms`, target 20.8 ms) and the entries fed later than the first
// update whose clock passed their time (`late_entries`, target 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BattleScreenRig.h"
#include "ClientBenchRig.h"
#include "SampleSeries.h"
#include "app/BattleLogReplay.h"
#include "app/BattleM.h"
#include "app/battle/BSBattle.h"
#include "app/battle/BattleFiles.h"
#include "app/battle/BattleRunner.h"
#include "app/battle/StepSource.h"
#include "app/battle/log/BattleLog.h"
#include "app/common/ClientConstants.h"
#include "app/ClientApp.h"
#include "app/battle/BDefine.h"
#include "app/battle/BNotice.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "native/QzNetModule.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr double kFrame = 1.0 / 48;
constexpr int kSamples = 600;

// The skirmish fixture, read as the battle library reads its fixtures (the
// tester's --dev-battle is not in release builds).
std::optional<battle::BattleFixture> readSkirmish(std::string& fault) {
  auto text = fs::readFile(orv::test::battleSkirmishFixture());
  if (!text) {
    fault = std::string(orv::test::battleSkirmishFixture()) + ": cannot be read";
    return std::nullopt;
  }
  return battle::readBattleFixture(*text, "skirmish_2x10.json", fault);
}

// A headless client with software drawing fighting the skirmish on the
// battle screen, its units engaged.
struct BattleScreenBench : bench::BattleScreenRig {
  BattleScreenBench()
      : BattleScreenRig("orvane-bench-battle-screen", {orv::test::battleSkirmishFixture(), "skirmish_2x10.json"}) {
    if (!fault.empty()) return;
    // The units walk in and meet.
    for (int i = 0; i < 48 * 3; ++i) director.stepFrame(kFrame);
    UIBNetHandler& net = *screen()->net();
    net.deal(battle::NAddFlyItem{9001, 1, {200, 120}, {900, 120}, {210, 120}, 4000});
    net.deal(battle::NAddFlyItem{9002, 2, {900, 220}, {200, 220}, {890, 220}, 4000});
    net.deal(battle::NChangeSceneStatus{50, battle::OPType_Add, 9001, {568, 150}});
  }
};

using WallClock = std::chrono::steady_clock;

template <typename Fn>
void measureFrames(benchmark::State& state, BattleScreenBench& b, Fn&& oneFrame) {
  if (!b.fault.empty()) {
    state.SkipWithError(b.fault.c_str());
    return;
  }
  std::vector<double> samples;
  samples.reserve(kSamples);
  for (auto _ : state) {
    auto t0 = WallClock::now();
    oneFrame();
    samples.push_back(std::chrono::duration<double>(WallClock::now() - t0).count());
  }
  if (samples.empty()) return;
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
  state.counters["median_ms"] = samples[samples.size() / 2] * 1e3;
  state.counters["units"] = static_cast<double>(b.screen() ? b.screen()->player1()->heroLst().size() +
                                                                 b.screen()->player2()->heroLst().size()
                                                           : 0);
}

}  // namespace

// The whole frame as the frame loop runs it: network and timers, the
// engine's logic frame when due, the views' actions and animations, then
// drawing.
static void BM_BattleScreenFrame(benchmark::State& state) {
  BattleScreenBench b;
  measureFrames(state, b, [&] { b.director.stepFrame(kFrame); });
}
BENCHMARK(BM_BattleScreenFrame)->Iterations(orv::bench::sampleSeries(kSamples, 30))->Unit(benchmark::kMillisecond);

// Only the update: timers, the engine's frames and the views' actions.
static void BM_BattleScreenUpdate(benchmark::State& state) {
  BattleScreenBench b;
  measureFrames(state, b, [&] { b.director.scheduler().update(kFrame); });
}
BENCHMARK(BM_BattleScreenUpdate)->Iterations(orv::bench::sampleSeries(kSamples, 30))->Unit(benchmark::kMillisecond);

// Only the drawing of the field as it stands.
static void BM_BattleScreenDraw(benchmark::State& state) {
  BattleScreenBench b;
  engine::Renderer& r = b.director.renderer();
  measureFrames(state, b, [&] {
    r.beginFrame({0, 0, 0, 255});
    b.director.getRunningScene()->visit(r, engine::DrawState{});
    r.endFrame();
  });
}
BENCHMARK(BM_BattleScreenDraw)->Iterations(orv::bench::sampleSeries(kSamples, 30))->Unit(benchmark::kMillisecond);

namespace {

// An energy change of a unit on the field: a number over it and its state.
battle::NChangeMP energyOf(const UIBHero& u) {
  battle::NChangeMP n;
  n.PID = u.getPID();
  n.ID = u.getFIdx();
  n.CurMP = 100;
  n.Value = 5;
  n.Type = battle::MP_CType_Attack;  // no floating text: the view's own work
  return n;
}

}  // namespace

static void BM_NoticeToUnitViewTyped(benchmark::State& state) {
  BattleScreenBench b;
  if (!b.fault.empty()) {
    state.SkipWithError(b.fault.c_str());
    return;
  }
  UIBNetHandler& net = *b.screen()->net();
  const battle::BNotice n = energyOf(*b.screen()->player2()->heroLst().begin()->second);
  for (auto _ : state) net.deal(n);
}
BENCHMARK(BM_NoticeToUnitViewTyped)->Unit(benchmark::kMicrosecond);

static void BM_NoticeToUnitViewFromJson(benchmark::State& state) {
  BattleScreenBench b;
  if (!b.fault.empty()) {
    state.SkipWithError(b.fault.c_str());
    return;
  }
  UIBNetHandler& net = *b.screen()->net();
  const battle::BNotice n = energyOf(*b.screen()->player2()->heroLst().begin()->second);
  const MsgData body = battle::toMsgData(n);
  for (auto _ : state) net.onNotification(battle::msgIdOf(n), body);
}
BENCHMARK(BM_NoticeToUnitViewFromJson)->Unit(benchmark::kMicrosecond);

// The skirmish fought as an arena battle on the headless frame loop (the
// arena keeps a replay log), then replayed on the battle screen.
static void BM_BattleScreenReplayAtSpeedUp(benchmark::State& state) {
  bench::ClientBenchRig rig("orvane-bench-battle-replay");
  LogSink previous = setLogSink([](LogLevel, std::string_view) {});
  std::string fault;
  auto fixture = readSkirmish(fault);
  if (!fixture) {
    setLogSink(std::move(previous));
    state.SkipWithError(fault.c_str());
    return;
  }
  fixture->setup.params.PvpType = EPVP_Arean;
  battle::BSBattle offline;
  battle::FixedStepSource steps(battle::BattleLogicFrameInteval);
  battle::BattleRunner(offline).run(*fixture, steps);
  // The header as the client writes it when such a battle starts.
  battle::BattleLog header;
  header.reset(true);
  header.savePlayerBLog(fixture->setup.side1, fixture->setup.side2, fixture->setup.params);
  const std::string pinfo = header.PINFO();
  const std::string blog = "local bLog={\n" + offline.battleLog().BLOG() + "\n}\nreturn bLog\n";

  CQzNetModule module;
  engine::Director director(std::make_unique<engine::HeadlessBackend>(engine::HeadlessOptions{true}));
  std::vector<std::string> faults;
  auto client = ClientApp::start(director, module, faults);
  std::vector<double> samples;
  int64_t late = 0;
  for (auto _ : state) {
    if (!client) break;
    for (int i = 0; i < 40; ++i) director.stepFrame(1.0 / 32);
    client->ensureGameModels();
    BattleM->setSkillTables(fixture->setup.skills);
    if (!BattleM->logReplay().playLogParse(pinfo, blog)) break;
    auto screen = [] { return std::dynamic_pointer_cast<UIBattleController>(BattleM->screen()); };
    for (int i = 0; i < 400 && !(screen() && screen()->playLogRunning()); ++i) director.stepFrame(1.0 / 32);
    director.setTimeScale(2.3);
    for (int i = 0; i < 48 * 120 && screen() && !screen()->result(); ++i) {
      auto t0 = WallClock::now();
      director.stepFrame(kFrame);
      samples.push_back(std::chrono::duration<double>(WallClock::now() - t0).count());
      auto s = screen();
      if (!s) break;
      std::size_t due = 0;
      for (const auto& e : s->bLog)
        if (e.Time < s->playClock()) ++due;
      if (due > s->fedEntries()) late += static_cast<int64_t>(due - s->fedEntries());
    }
  }
  client.reset();
  setLogSink(std::move(previous));
  if (samples.empty()) {
    state.SkipWithError("the replay did not play");
    return;
  }
  std::sort(samples.begin(), samples.end());
  state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)] * 1e3;
  state.counters["frames"] = static_cast<double>(samples.size());
  state.counters["late_entries"] = static_cast<double>(late);
}
BENCHMARK(BM_BattleScreenReplayAtSpeedUp)->Iterations(1)->Unit(benchmark::kMillisecond);
