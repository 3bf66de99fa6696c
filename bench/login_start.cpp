// From nothing to the login screen's account panel on the headless backend,
// with a loopback user centre that answers the zone list at once: start-up,
// the main scene, the login screen, the zone request and the version
// decision (target: at most 300 ms).
#include <benchmark/benchmark.h>

#include "ClientBenchRig.h"
#include "app/ClientApp.h"
#include "app/config/BuildConfig.h"
#include "app/network/UserCenter.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/UILoginController.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"
#include "support/UserCenterPeer.h"

using namespace orv;

static void BM_HeadlessStartToAccountPanel(benchmark::State& state) {
  bench::ClientBenchRig rig("orvane-bench-login");
  test::UserCenterPeer uc;
  app::ScopedBuildConfig cfg(uc.config());
  uc.answer("/getallzone", {{"ErrCode", 0},
                            {"AllZone", {{{"ZoneID", 1}, {"ZoneName", "A"}, {"ZoneState", 1}, {"IsNew", 1},
                                          {"IP", "127.0.0.1"}, {"Port", 1}}}}});
  for (auto _ : state) {
    CQzNetModule module;
    engine::Director director(std::make_unique<engine::HeadlessBackend>());
    std::vector<std::string> faults;
    auto client = app::ClientApp::start(director, module, faults);
    if (!client) {
      state.SkipWithError("the client did not start");
      break;
    }
    auto shown = [] { return app::loginController() && app::loginController()->loginPanel(); };
    const uint64_t framesBefore = director.getTotalFrames();
    uint64_t stepped = 0;
    for (; stepped < 100000 && !shown(); ++stepped) director.stepFrame(1.0 / 32);
    if (!shown()) {
      state.SkipWithError("the account panel did not show");
      break;
    }
    if (director.getTotalFrames() - framesBefore != stepped) {
      state.SkipWithError("a stepped frame was not drawn");
      break;
    }
    client.reset();
    app::resetUiKitState();
  }
}
BENCHMARK(BM_HeadlessStartToAccountPanel)->Unit(benchmark::kMillisecond);
