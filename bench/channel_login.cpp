// From a scripted cross-channel SDK login result to the login screen's
// onZARLoginSuccess, on a started client whose login screen waits for its
// channel login (the user-centre exchange is not part of it: the record
// names no user, so the screen stops there). Target: at most 100 µs.
#include <benchmark/benchmark.h>

#include "ClientBenchRig.h"
#include "app/ClientApp.h"
#include "app/ZAR/ZARLogic.h"
#include "app/config/BuildConfig.h"
#include "app/config/LocalSecrets.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/login/LoginGlobals.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"
#include "platform/PhoneBridge.h"
#include "support/UserCenterPeer.h"

using namespace orv;

// Builds a live client once, outside the timed loop, then times only the callback path. The scoped
// settings and the scripted server answer come before the client starts, and frames are stepped
// until the SDK has a listener and the login screen has asked for a login. Each iteration then
// fires the same success result through that listener. A setup step that fails marks the run with
// SkipWithError and returns, since that call does not leave the function itself.
static void BM_ChannelLoginResultToLoginScreen(benchmark::State& state) {
  bench::ClientBenchRig rig("orvane-bench-channel");
  test::UserCenterPeer uc;
  app::ScopedBuildConfig cfg(uc.config());
  // Made-up credentials: the scripted SDK checks nothing.
  app::ScopedLocalSecrets secrets(app::LocalSecrets::fromText(
      R"({"CrossChannelAppKey":"k","CrossChannelAppSecret":"s","CrossChannelPrivateKey":"p",
          "CrossChannelVerifyUrl":"https://verify.bench.invalid/check"})",
      "bench settings"));
  uc.answer("/getallzone", {{"ErrCode", 0},
                            {"AllZone", {{{"ZoneID", 1}, {"ZoneName", "A"}, {"ZoneState", 1}, {"IsNew", 1},
                                          {"IP", "127.0.0.1"}, {"Port", 1}}}}});
  CQzNetModule module;
  engine::Director director(std::make_unique<engine::HeadlessBackend>());
  std::vector<std::string> faults;
  auto client = app::ClientApp::start(director, module, faults);
  if (!client) {
    state.SkipWithError("the client did not start");
    return;
  }
  app::DeviceBridgeM->setPlatform(platform::TargetPlatform::Android);
  app::DeviceBridgeM->phone().setHandler(app::DeviceBridge::kAndroidClass, "getPackgeName", [](const nlohmann::json&) {
    return platform::BridgeResult{true, nlohmann::json("com.orvane.bench")};
  });
  // The Android platform and the package name answer are already in place here, so the channel
  // picked below is looked up under them.
  app::ZARConfig::install(nullptr);
  app::ZARConfig::load();
  auto* logic = dynamic_cast<app::ZARLogic*>(app::ZARConfig::channel());
  if (!logic) {
    state.SkipWithError("the cross-channel plug-in was not chosen");
    return;
  }
  // A reference cast: an agent of another type throws std::bad_cast instead of giving null as the
  // pointer cast above does.
  auto& sdk = dynamic_cast<app::channel_sdk::ScriptedAgent&>(logic->agent()).user;
  for (int i = 0; i < 400 && sdk.listener == nullptr; ++i) director.stepFrame(1.0 / 32);
  sdk.fire(app::channel_sdk::kInitSuccess);
  // Bounded by frames, not wall time: 100000 steps of 1/32 s are 3125 simulated seconds, and the
  // loop ends at the first login request.
  for (int i = 0; i < 100000 && sdk.logins.empty(); ++i) director.stepFrame(1.0 / 32);
  if (sdk.logins.empty() || !app::loginController()) {
    state.SkipWithError("the login screen did not ask for a channel login");
    return;
  }
  const std::string result = R"({"ChannelID":"000016","UserName":"0","VerifySID":"bench-ticket"})";
  // No frame is stepped between results, so work left for a later frame is not counted.
  for (auto _ : state) sdk.fire(app::channel_sdk::kLoginSuccess, result);
  client.reset();
  app::resetUiKitState();
}
BENCHMARK(BM_ChannelLoginResultToLoginScreen)->Unit(benchmark::kMicrosecond);
