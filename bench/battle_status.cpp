// A unit's status-effect view on the battle screen: one status effect added
// to a unit and removed again, as the notifications bring them (the effect
// armature made, placed and started, the freeze check run; then its end
// movement started and the check run again). Target: 50 microseconds for
// the pair, on a headless client fighting the skirmish fixture with software
// drawing.
#include <benchmark/benchmark.h>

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
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr double kStatusFrame = 1.0 / 48;

struct StatusViewBench : bench::BattleScreenRig {
  StatusViewBench()
      : BattleScreenRig("orvane-bench-battle-status", {orv::test::battleSkirmishFixture(), "skirmish_2x10.json"}) {
    if (!fault.empty()) return;
    // Only the notifications of the benchmark reach the views.
    BattleM->unscheduleCliRun();
    for (int i = 0; i < 10; ++i) director.stepFrame(kStatusFrame);
  }
};

battle::NChangeStatus statusChange(const UIBHero& u, int id, int op) {
  battle::NChangeStatus n;
  n.PID = u.getPID();
  n.ID = u.getFIdx();
  n.Status = id;
  n.OpType = op;
  if (op == battle::OPType_Add) {
    n.IntType = 0;
    n.HFlag = 0;
  }
  return n;
}

}  // namespace

// The stun: a head-slot armature, a cast-forbidding count and the frozen
// pose; its removal resumes the body.
static void BM_StatusAddAndRemoveOnAUnitView(benchmark::State& state) {
  StatusViewBench b;
  if (!b.fault.empty()) {
    state.SkipWithError(b.fault.c_str());
    return;
  }
  UIBNetHandler& net = *b.screen()->net();
  const UIBHero& u = *b.screen()->player2()->heroLst().begin()->second;
  const battle::BNotice add = statusChange(u, battle::HStatus_buff_1, battle::OPType_Add);
  const battle::BNotice del = statusChange(u, battle::HStatus_buff_1, battle::OPType_Del);
  int n = 0;
  for (auto _ : state) {
    net.deal(add);
    net.deal(del);
    // The ended armatures leave with the frames, outside the measure.
    if (++n % 64 == 0) {
      state.PauseTiming();
      for (int i = 0; i < 24; ++i) b.director.stepFrame(kStatusFrame);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_StatusAddAndRemoveOnAUnitView)->Iterations(orv::bench::sampleSeries(4096, 128))->Unit(benchmark::kMicrosecond);
