// The battle screen at its busiest: the 20 units of the field-objects
// fixture fighting over a heal zone, spikes, a barrier and a tower, each
// unit wearing two status visuals (a shield round the body, a slow at the
// feet), a face over a unit at all times and drop boxes in flight, drawn through the
// software renderer at 48 frames a second (target: a whole frame in at most
// 16 ms, median of 600; update and drawing reported apart as `median_ms`).
// A frame whose first draws repeat the last frame's starts from the picture
// they left; the drawing alone is measured without it, every draw drawn.
// Every frame that draws must draw the field: at least half the pictures of
// the first frame measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BattleScreenRig.h"
#include "SampleSeries.h"
#include "app/BattleM.h"
#include "app/ClientApp.h"
#include "app/battle/BDefine.h"
#include "app/battle/BNotice.h"
#include "app/battle/BattleFiles.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBBurst.h"
#include "app/uitab/uiBattle/UIBFace.h"
#include "app/uitab/uiBattle/UIBField.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "native/QzNetModule.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr double kBusyFrame = 1.0 / 48;
constexpr int kBusySamples = 600;
// A box jumps out every half second, so that some are always in flight.
constexpr int kBusyBoxEvery = 24;
// The two visuals every unit wears: the magic shield (body) and the slow
// (feet). Both draw an armature and neither freezes the unit.
constexpr int kBusyStatusShield = 6;
constexpr int kBusyStatusSlow = 11;
// Units that died and revived, or lost an effect to the fight, get theirs
// back this often.
constexpr int kBusyStatusEvery = 48;

struct BusyBattleBench : bench::BattleScreenRig {
  int frameNo = 0;
  std::size_t nextFaceUnit = 0;

  BusyBattleBench()
      : BattleScreenRig("orvane-bench-battle-busy", {orv::test::battleFieldFixture(), "field_objects_2x10.json", true}) {
    if (!fault.empty()) return;
    if (screen()->field()->fieldLst().size() != 4) {
      fault = "the field objects are not on the field";
      return;
    }
    // The units walk in and meet.
    for (int i = 0; i < 48 * 3; ++i) step();
    dressUnits();
  }
  std::vector<std::shared_ptr<UIBHero>> livingUnits() {
    std::vector<std::shared_ptr<UIBHero>> units;
    auto s = screen();
    if (!s) return units;
    for (const auto* side : {s->player1().get(), s->player2().get()})
      for (const auto& [idx, u] : side->heroLst())
        if (!u->isDead()) units.push_back(u);
    return units;
  }
  // An add for an effect already shown adds nothing visible, so dressing
  // again only fills the gaps.
  void dressUnits() {
    auto s = screen();
    if (!s) return;
    for (const auto& u : livingUnits())
      for (int id : {kBusyStatusShield, kBusyStatusSlow}) {
        battle::NChangeStatus n;
        n.PID = u->getPID();
        n.ID = u->getFIdx();
        n.Status = id;
        n.OpType = battle::OPType_Add;
        n.IntType = 0;
        n.HFlag = 0;
        s->net()->deal(battle::BNotice{n});
      }
  }
  // What keeps the field busy between frames: a face whenever the slot is
  // free, a box every half second.
  void feed() {
    auto s = screen();
    if (!s) return;
    if (frameNo % kBusyStatusEvery == 0) dressUnits();
    const auto units = livingUnits();
    if (units.empty()) return;
    if (s->face() && !s->face()->busy()) {
      const int face = 1 + static_cast<int>(nextFaceUnit % bdef::kFaceCount);
      s->face()->showFace(face, units[nextFaceUnit % units.size()].get());
      ++nextFaceUnit;
    }
    if (frameNo % kBusyBoxEvery == 0)
      if (auto burst = uibGlobals().UIBBURSTB.lock()) burst->playBox(units[frameNo / kBusyBoxEvery % units.size()]->getPos());
  }
  void step() {
    ++frameNo;
    feed();
    director.stepFrame(kBusyFrame);
  }
};

using BusyClock = std::chrono::steady_clock;

template <typename Fn>
void measureBusy(benchmark::State& state, BusyBattleBench& b, bool draws, Fn&& oneFrame) {
  if (!b.fault.empty()) {
    state.SkipWithError(b.fault.c_str());
    return;
  }
  auto* software = dynamic_cast<engine::SdlRenderer*>(&b.director.renderer());
  if (!software) {
    state.SkipWithError("the field is not drawn through the software renderer");
    return;
  }
  std::vector<double> samples;
  samples.reserve(kBusySamples);
  int firstPictures = -1;
  bool drawn = true;
  int64_t repeated = 0;
  for (auto _ : state) {
    ++b.frameNo;
    b.feed();
    auto t0 = BusyClock::now();
    oneFrame();
    auto t1 = BusyClock::now();
    samples.push_back(std::chrono::duration<double>(t1 - t0).count());
    if (!draws) continue;
    const int pictures = b.director.renderer().stats().quads;
    if (firstPictures < 0) firstPictures = pictures;
    drawn = drawn && pictures > 0 && pictures * 2 >= firstPictures;
    repeated += static_cast<int64_t>(software->repeatedDraws());
  }
  if (samples.empty()) return;
  if (!drawn) state.SkipWithError("a frame did not draw the field");
  state.counters["repeated_draws"] = static_cast<double>(repeated) / static_cast<double>(samples.size());
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
  state.counters["median_ms"] = samples[samples.size() / 2] * 1e3;
  auto s = b.screen();
  state.counters["field_objects"] = s ? static_cast<double>(s->field()->fieldLst().size()) : 0;
  double dressed = 0;
  for (const auto& u : b.livingUnits())
    if (u->buffV().isShown(kBusyStatusShield) && u->buffV().isShown(kBusyStatusSlow)) ++dressed;
  state.counters["units_dressed"] = dressed;
}

}  // namespace

// The whole frame as the frame loop runs it.
static void BM_BattleScreenBusyFrame(benchmark::State& state) {
  BusyBattleBench b;
  measureBusy(state, b, true, [&] { b.director.stepFrame(kBusyFrame); });
}
BENCHMARK(BM_BattleScreenBusyFrame)->Iterations(orv::bench::sampleSeries(kBusySamples, 30))->Unit(benchmark::kMillisecond);

// Only the update: timers, the engine's frames, the views' actions and animations.
static void BM_BattleScreenBusyUpdate(benchmark::State& state) {
  BusyBattleBench b;
  measureBusy(state, b, false, [&] { b.director.scheduler().update(kBusyFrame); });
}
BENCHMARK(BM_BattleScreenBusyUpdate)->Iterations(orv::bench::sampleSeries(kBusySamples, 30))->Unit(benchmark::kMillisecond);

// Only the drawing of the field as it stands, every draw drawn.
static void BM_BattleScreenBusyDraw(benchmark::State& state) {
  BusyBattleBench b;
  engine::Renderer& r = b.director.renderer();
  if (auto* software = dynamic_cast<engine::SdlRenderer*>(&r)) software->setKeepRepeatedDraws(false);
  measureBusy(state, b, true, [&] {
    r.beginFrame({0, 0, 0, 255});
    b.director.getRunningScene()->visit(r, engine::DrawState{});
    r.endFrame();
  });
}
BENCHMARK(BM_BattleScreenBusyDraw)->Iterations(orv::bench::sampleSeries(kBusySamples, 30))->Unit(benchmark::kMillisecond);
