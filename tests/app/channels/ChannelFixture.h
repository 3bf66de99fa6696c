#pragma once
// A started client on a scripted phone: the platform and the package id are
// set, the channel layer is chosen again for them, the phone's methods are
// recorded (each answers through a table the test fills), and the phone's
// callbacks are delivered through the phone bridge. The user centre is a
// loopback HTTPS peer; the clock is virtual.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "app/MenuM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ZARConfig.h"
#include "app/common/GlobalDefine.h"
#include "app/config/BuildConfig.h"
#include "app/config/LocalSecrets.h"
#include "app/network/LoginReqCache.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/UILoginController.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "native/AppExit.h"
#include "native/QzNetModule.h"
#include "platform/PhoneBridge.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"
#include "support/UserCenterPeer.h"

namespace orv::app::channel_test {

// Test credentials of the cross-channel SDK and the signing salts: made up
// for the tests, like every value of a settings file.
inline LocalSecrets testSecrets(const std::string& verifyUrl = "https://verify.test.invalid/check") {
  nlohmann::json j = {{"CrossChannelAppKey", "00000000-1111-2222-3333-444444444444"},
                      {"CrossChannelAppSecret", "0123456789abcdef0123456789abcdef"},
                      {"CrossChannelPrivateKey", "FEDCBA9876543210FEDCBA9876543210"},
                      {"CrossChannelVerifyUrl", verifyUrl},
                      {"QuissetSignSalt1", "salt-one!"},
                      {"QuissetSignSalt2", "salt-two-22"}};
  return LocalSecrets::fromText(j.dump(), "test settings");
}

class ChannelClient : public orv::test::EngineFixture {
 protected:
  ChannelClient() : cfg(uc.config()) {
    resetUiKitState();
    g_loginReqCache().wipe();
    sessionGlobals() = SessionGlobals{};
    clearExitRequest();
  }
  ~ChannelClient() override {
    if (HasFailure())
      for (const auto& line : logs.lines()) std::fprintf(stderr, "  log: %s\n", line.c_str());
    client.reset();
    ZARConfig::install(nullptr);
    sessionGlobals() = SessionGlobals{};
    g_loginReqCache().wipe();
    resetUiKitState();
    clearExitRequest();
  }

  // Starts the client as `platform` with `package`; the layer is chosen for
  // them before the main scene opens. `build` changes the build settings.
  void start(platform::TargetPlatform platform, const std::string& package,
             const std::function<void(BuildConfig&)>& build = nullptr) {
    BuildConfig b = uc.config();
    if (build) build(b);
    cfg2 = std::make_unique<ScopedBuildConfig>(b);
    uc.answer("/getallzone", zoneReply());
    std::vector<std::string> faults;
    client = ClientApp::start(*director, module, faults);
    ASSERT_TRUE(client);
    DeviceBridgeM->setPlatform(platform);
    // A phone the game supports (the oldest iPhone's screen is refused).
    DeviceBridgeM->setDisplaySizeSource([] { return std::make_pair(1136.0, 640.0); });
    phone().setHandler(DeviceBridge::kAndroidClass, "getPackgeName", answer(package));
    phone().setHandler(DeviceBridge::kIosDeviceClass, "getPackgeName", answer(package));
    phone().setHandler(DeviceBridge::kAndroidClass, "getDeviceID", answer(kDevice));
    phone().setHandler(DeviceBridge::kIosDeviceClass, "createUUID", answer(kDevice));
    auto& exit = DeviceBridgeM->exitHooks();
    exit.sendExitMessage = [this] { ++exitMessages; };
    ZARConfig::install(nullptr);
    ZARConfig::load();
  }
  // Runs the main scene's entry (the plug-in's first step).
  void enterMainScene() {
    for (int i = 0; i < 200 && !(director->getRunningScene()->getName() == "MainScene" && !director->isInTransition());
         ++i)
      frame();
    runFor(1.0);
  }

  nlohmann::json zoneReply() const {
    return {{"ErrCode", 0},
            {"AllZone", nlohmann::json::array({{{"ZoneID", 5},
                                                {"ZoneName", "Z5"},
                                                {"ZoneState", 1},
                                                {"IsNew", 1},
                                                {"IP", "127.0.0.1"},
                                                {"Domain", "localhost"},
                                                {"Port", peer.port()}}})}};
  }

  platform::PhoneBridge& phone() { return DeviceBridgeM->phone(); }
  // A phone method that answers `value` and records its call.
  platform::PhoneBridge::Handler answer(std::string value) {
    return [value](const nlohmann::json&) { return platform::BridgeResult{true, nlohmann::json(value)}; };
  }
  // Records every call of the phone's `method` (either side) and answers `value`.
  void record(const std::string& method, std::optional<nlohmann::json> value = std::nullopt) {
    for (const char* cls : {DeviceBridge::kAndroidClass, DeviceBridge::kIosAppClass})
      phone().setHandler(cls, method, [this, method, value](const nlohmann::json& args) {
        calls.push_back(method);
        callArgs[method].push_back(args);
        return platform::BridgeResult{true, value};
      });
  }
  size_t callsOf(const std::string& method) const {
    size_t n = 0;
    for (const auto& c : calls) n += c == method;
    return n;
  }

  void pump() {
    peer.poll();
    frame(0);
  }
  bool until(const std::function<bool()>& done, double secs = 10.0) {
    return orv::test::pollUntil(done, [this] { pump(); }, secs);
  }
  // The loopback traffic for a moment of real time.
  void pumpFor(double secs = 0.3) { orv::test::pollUntil([] { return false; }, [this] { pump(); }, secs); }

  UILoginController* login() const { return loginController(); }
  std::vector<UIMsg*> boxes() const {
    std::vector<UIMsg*> out;
    for (auto& child : director->getRunningScene()->getChildren())
      if (auto* box = dynamic_cast<UIMsg*>(child.get())) out.push_back(box);
    return out;
  }
  UIMsg* box(const std::string& name) const {
    for (auto* b : boxes())
      if (b->getName() == name) return b;
    return nullptr;
  }
  void click(UIMsg& box, size_t i) {
    auto b = box.buttons().at(i).target.lock();
    ASSERT_TRUE(b);
    tapNode(*b);
  }
  size_t logCount(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& line : logs.lines()) n += line.find(fragment) != std::string::npos;
    return n;
  }
  // No log line shows any of the texts.
  void expectLogsWithout(const std::vector<std::string>& secrets) {
    for (const auto& line : logs.lines())
      for (const auto& s : secrets) EXPECT_EQ(line.find(s), std::string::npos) << line;
  }

  static constexpr const char* kDevice = "dev-77";

  orv::test::LogCapture logs;
  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  orv::test::UserCenterPeer uc;
  ScopedBuildConfig cfg;
  std::unique_ptr<ScopedBuildConfig> cfg2;
  ScopedLocalSecrets secrets{testSecrets()};
  orv::test::ScriptedTcpPeer peer;
  CQzNetModule module;
  std::unique_ptr<ClientApp> client;
  std::vector<std::string> calls;
  std::map<std::string, std::vector<nlohmann::json>> callArgs;
  int exitMessages = 0;
};

}  // namespace orv::app::channel_test
