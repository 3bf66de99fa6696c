/*
 * Checks the desktop side of the platform layer: opening web addresses, starting programs, the
 * stored device id, and the bridge that stands between the game and phone code. Address tests swap
 * the real starter for a recorder, while the SpawnProgram test starts real processes and watches
 * the file system for their effect. PhoneBridge is tested in both directions, deliver() for calls
 * coming from the phone and call() for calls going to it, each looked up by name.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/PhoneBridge.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::platform {
namespace {

struct RecordingLauncher {
  std::vector<std::vector<std::string>> calls;
  // The returned function keeps a pointer to this recorder, so the recorder must stay alive and in
  // place as long as a Device may call it.
  ProgramLauncher fn() {
    return [this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return true;
    };
  }
};

TEST(Device, OpensOnlyWebAddressesAsOneArgumentWithoutAShell) {
  Device device;
  RecordingLauncher launcher;
  device.setLauncher(launcher.fn());
  const std::string accepted[] = {"https://example.com/notice?id=1&x=2", "HTTP://example.com", "http://x; rm -rf /",
                                  "http://host:8443/$(reboot)`id`"};
  for (const auto& url : accepted) {
    launcher.calls.clear();
    EXPECT_TRUE(device.openUrl(url)) << url;
    ASSERT_EQ(launcher.calls.size(), 1u) << url;
    EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{urlOpenerProgram(), url}));
  }

  // Among these are an address without a host, one with a line break inside, and one starting with
  // a dash, which an opener could take for an option.
  const std::string refused[] = {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "ftp://example.com/",
                                 "-x http://example.com", "http://", "https:///path", "http://exa\nmple.com",
                                 "",  "example.com", "http:example.com"};
  launcher.calls.clear();
  for (const auto& url : refused) {
    test::LogCapture log;
    EXPECT_FALSE(device.openUrl(url)) << url;
    EXPECT_EQ(log.errors().size(), 1u) << url;
  }
  EXPECT_TRUE(launcher.calls.empty());
}

// The real starter: the argument reaches the program untouched, no shell reads it.
TEST(SpawnProgram, PassesArgumentsVerbatim) {
  test::TempDir dir;
  std::string odd = dir.file("a b; $(id) `id` *");
  ASSERT_TRUE(spawnProgram({"touch", odd}));
  // The started program runs on its own, so its file may appear late; the loop allows 500 waits of
  // 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && !fs::isFile(odd); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::isFile(odd));
  // One entry under the literal name shows that the blanks, the semicolon and the substitutions
  // were neither split nor run.
  EXPECT_EQ(fs::listFiles(dir.path(), ""), std::vector<std::string>{odd});

  test::LogCapture log;
  EXPECT_FALSE(spawnProgram({"orvane-no-such-program"}));
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_FALSE(spawnProgram({}));
}

TEST(Device, DeviceIdIsMadeOnceAndKept) {
  test::ScopedWritableDir dir;
  // Each Device() here is a new object, so equal ids can only come through the file in the
  // writable directory.
  std::string id = Device().deviceId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(Device().deviceId(), id) << "a second start reads the same id";

  // A damaged id file gets a fresh id, not garbage.
  dir.write("device_id.txt", "../../etc\n");
  test::LogCapture log;
  std::string fresh = Device().deviceId();
  EXPECT_EQ(fresh.size(), 32u);
  EXPECT_NE(fresh, id);
  EXPECT_TRUE(log.contains("device_id.txt"));
  // The replacement must have been written back too, or this third Device would make yet another
  // id.
  EXPECT_EQ(Device().deviceId(), fresh);
}

TEST(Device, DesktopIdentityAndFlags) {
  Device device;
  EXPECT_EQ(device.platform(), TargetPlatform::Windows);
  EXPECT_EQ(device.packageName(), "com.quarn2.winpc");
  EXPECT_EQ(Device(DeviceSettings{"com.example.other", "id.txt"}).packageName(), "com.example.other");
  EXPECT_EQ(device.advertisingId(), "");
  EXPECT_FALSE(device.memoryWarning());
  device.setMemoryWarning(true);
  EXPECT_TRUE(device.memoryWarning());
  EXPECT_FALSE(device.exitRequested());
  device.requestExit();
  EXPECT_TRUE(device.exitRequested());
}

TEST(PhoneBridge, DeliversThePhonesCallbacksByName) {
  PhoneBridge bridge;
  std::vector<nlohmann::json> got;
  bridge.setCallback("onLogin_SurNo", [&](const nlohmann::json& args) { got.push_back(args); });
  EXPECT_TRUE(bridge.hasCallback("onLogin_SurNo"));
  EXPECT_TRUE(bridge.deliver("onLogin_SurNo", nlohmann::json::array({0, "tok"})));
  EXPECT_TRUE(bridge.deliver("onLogin_SurNo"));
  EXPECT_TRUE(bridge.deliver("onLogin_SurNo", "one value"));  // not a list: a list of it
  EXPECT_EQ(got, (std::vector<nlohmann::json>{nlohmann::json::array({0, "tok"}), nlohmann::json::array(),
                                              nlohmann::json::array({"one value"})}));
  test::LogCapture logs;
  EXPECT_FALSE(bridge.deliver("onLogin_Other"));
  EXPECT_TRUE(logs.contains("phone callback onLogin_Other: nothing answers to this name; dropped"));
  // One byte over the limit: the log text below puts the length at 65, so names of up to 64 bytes
  // fit. Changing the constant means changing that text.
  const std::string longName(PhoneBridge::kMaxCallbackNameBytes + 1, 'a');
  bridge.setCallback(longName, [&](const nlohmann::json& args) { got.push_back(args); });
  EXPECT_FALSE(bridge.deliver(longName));
  EXPECT_TRUE(logs.contains("a name of 65 bytes is refused"));
  // A callback may replace itself while it runs; an empty one removes the name.
  int runs = 0;
  // The entry is removed while its own function is still running, so deliver() has to keep that
  // function alive until it returns. The second deliver then finds no name and runs stays at 1.
  bridge.setCallback("once", [&](const nlohmann::json&) {
    ++runs;
    bridge.setCallback("once", nullptr);
  });
  EXPECT_TRUE(bridge.deliver("once"));
  EXPECT_FALSE(bridge.deliver("once"));
  EXPECT_EQ(runs, 1);
  bridge.removeCallback("onLogin_SurNo");
  EXPECT_FALSE(bridge.hasCallback("onLogin_SurNo"));
}

TEST(PhoneBridge, FailsOnTheDesktopUnlessScripted) {
  PhoneBridge bridge;
  EXPECT_FALSE(bridge.call("AppActivity", "getDeviceID").ok);
  EXPECT_FALSE(bridge.call("GetIOSDeviceID", "createUUID", {{"x", 1}}).ok);

  nlohmann::json seenArgs;
  bridge.setHandler("AppActivity", "onLogin_AD_TD", [&](const nlohmann::json& args) {
    seenArgs = args;
    return BridgeResult{true, std::nullopt};
  });
  bridge.setHandler("AppActivity", "getDeviceID", [](const nlohmann::json&) {
    return BridgeResult{true, nlohmann::json("android-id")};
  });
  auto login = bridge.call("AppActivity", "onLogin_AD_TD", nlohmann::json::array({"10234"}));
  EXPECT_TRUE(login.ok);
  // Success without a value differs from failure: ok is true while value stays empty.
  EXPECT_FALSE(login.value.has_value());
  EXPECT_EQ(seenArgs, nlohmann::json::array({"10234"}));
  EXPECT_EQ(bridge.call("AppActivity", "getDeviceID").value, nlohmann::json("android-id"));
  // Class and method must both match.
  EXPECT_FALSE(bridge.call("GetIOSDeviceID", "getDeviceID").ok);
  bridge.removeHandler("AppActivity", "getDeviceID");
  EXPECT_FALSE(bridge.call("AppActivity", "getDeviceID").ok);
}

}  // namespace
}  // namespace orv::platform
