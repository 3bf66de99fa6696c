/*
 * Runs DeviceBridge as each platform in turn, on one machine, by switching its platform and
 * scripting the phone side through a PhoneBridge. A test picks the platform, installs the phone
 * methods it needs, calls the bridge, then compares the returned value, the recorded calls, the
 * log text or the exit request. The scripted methods write to one shared list, so tests that reuse
 * them clear it or filter out the package look-up before counting. The exit request lives outside
 * the fixture and is cleared around each test. The last two tests replace the exit hooks with
 * counters and a hand-run timer list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/tools/DeviceBridge.h"
#include "native/AppExit.h"
#include "platform/Device.h"
#include "platform/PhoneBridge.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/VirtualRuntime.h"

namespace orv::app {
namespace {

using nlohmann::json;
using platform::BridgeResult;
using platform::TargetPlatform;

// The arguments stay as JSON because their shape is part of what is tested: Android methods get a
// positional array such as ["42"], iOS methods an object such as {"playerID": "42"}.
struct Call {
  std::string cls, method;
  json args;
};

class DeviceBridgeTest : public ::testing::Test {
 protected:
  // Cleared before as well as after, because the request outlives the fixture and one left set
  // would satisfy a later exitRequested() check.
  void SetUp() override { clearExitRequest(); }
  void TearDown() override { clearExitRequest(); }

  // The phone answers `method` of `cls` with `value` (ok) and records the call.
  void answer(const std::string& cls, const std::string& method, std::optional<json> value = std::nullopt) {
    // The strings and the value are captured by copy: the handler runs long after the arguments of
    // answer() are gone. Answering the same method again replaces the earlier handler.
    phone.setHandler(cls, method, [this, cls, method, value](const json& args) {
      calls.push_back({cls, method, args});
      // An empty value with ok set means the phone was reached but said nothing. That differs from
      // having no handler, which the bridge logs as "not ok".
      return BridgeResult{true, value};
    });
  }
  void onPackage(TargetPlatform p, const std::string& pkg) {
    bridge.setPlatform(p);
    answer(p == TargetPlatform::Android ? "AppActivity" : "GetIOSDeviceID", "getPackgeName", json(pkg));
  }
  // Calls other than the package-id look-up.
  std::vector<Call> reports() const {
    std::vector<Call> out;
    for (const auto& c : calls)
      if (c.method != "getPackgeName") out.push_back(c);
    return out;
  }

  test::ScopedWritableDir dir;
  platform::Device device;
  platform::PhoneBridge phone;
  // Must stay below device and phone: members are built in declaration order, and the bridge is
  // built from those two and goes on reading them.
  DeviceBridge bridge{device, phone};
  std::vector<Call> calls;
};

TEST_F(DeviceBridgeTest, FixedAnswersOffThePhone) {
  struct Row {
    TargetPlatform platform;
    const char* id;
    // Optional because Linux has no package id at all, while its device id and IDFA are the word
    // "empty".
    std::optional<std::string> pkg;
    const char* idfa;
  };
  const Row rows[] = {
      {TargetPlatform::Windows, "winpc", "com.quarn2.winpc", "winpc"},
      {TargetPlatform::Mac, "mac", "mac", "mac"},
      {TargetPlatform::WinRT, "winrt", "winrt", "winrt"},
      {TargetPlatform::WP8, "wp8", "wp8", "wp8"},
      {TargetPlatform::Linux, "empty", std::nullopt, "empty"},
  };
  EXPECT_EQ(bridge.platform(), TargetPlatform::Windows);  // the desktop build's own
  DeviceBridgeM.install(&bridge);  // callers use the plain names
  EXPECT_EQ(getDeviceQID(), "winpc");
  EXPECT_EQ(getPackgeName(), "com.quarn2.winpc");
  // Taken out again before the test ends, since the bridge dies with the fixture and the plain
  // functions would otherwise still lead to it.
  DeviceBridgeM.uninstall(&bridge);
  for (const auto& r : rows) {
    bridge.setPlatform(r.platform);
    EXPECT_EQ(bridge.getDeviceQID(), r.id);
    EXPECT_EQ(bridge.getPackgeName(), r.pkg);
    EXPECT_EQ(bridge.getIDFA(), r.idfa);
    EXPECT_FALSE(bridge.ckUnSupportDevice());
    bridge.playVedio("intro.mp4");
    bridge.setPlayerID_bugly(42);
    bridge.onRegister_AD(1);
    bridge.onLogin_AD(2);
    bridge.onPlayerUp_AD(3, "0", "n", 4, "z");
    EXPECT_FALSE(bridge.shareWeixin(0, "https://x", "t", "d", [](int) {}));
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(DeviceBridgeTest, IdentityFromTheScriptedPhone) {
  bridge.setPlatform(TargetPlatform::Android);
  test::LogCapture log;
  EXPECT_EQ(bridge.getDeviceQID(), "empty");  // no phone side
  EXPECT_TRUE(log.contains("getDeviceID not ok"));
  answer("AppActivity", "getDeviceID", json("a-123"));
  EXPECT_EQ(bridge.getDeviceQID(), "a-123");
  EXPECT_TRUE(log.contains("getDeviceID ret:a-123"));
  // Replaces the handler that gave "a-123". A reached phone without a value must end in the same
  // "empty" as a phone that cannot be reached.
  answer("AppActivity", "getDeviceID");  // reached, but answered nothing
  EXPECT_EQ(bridge.getDeviceQID(), "empty");
  answer("AppActivity", "getPackgeName", json("com.quarn2.hupa.gp"));
  EXPECT_EQ(bridge.getPackgeName(), "com.quarn2.hupa.gp");
  calls.clear();
  EXPECT_EQ(bridge.getIDFA(), "android");
  EXPECT_TRUE(calls.empty());  // without any phone call

  for (auto ios : {TargetPlatform::IPhone, TargetPlatform::IPad}) {
    bridge.setPlatform(ios);
    // Without this the iPad round would find the "getIDFA not ok" line left by the iPhone round
    // and pass without logging its own.
    log.clear();
    EXPECT_EQ(bridge.getIDFA(), "empty");
    EXPECT_TRUE(log.contains("getIDFA not ok"));
    // The device id comes from createUUID on iOS and from getDeviceID on Android, although callers
    // use getDeviceQID for both.
    answer("GetIOSDeviceID", "createUUID", json("uuid-1"));
    answer("GetIOSDeviceID", "getPackgeName", json("com.velt.gf"));
    answer("GetIOSDeviceID", "getIDFA", json("idfa-9"));
    EXPECT_EQ(bridge.getDeviceQID(), "uuid-1");
    EXPECT_EQ(bridge.getPackgeName(), "com.velt.gf");
    EXPECT_EQ(bridge.getIDFA(), "idfa-9");
    EXPECT_TRUE(log.contains("getIDFA ret:idfa-9"));
    // Lets the iPad round begin with no phone side again. With the handlers kept, its first
    // getIDFA would answer "idfa-9" instead of "empty".
    phone.clearHandlers();
  }
}

TEST_F(DeviceBridgeTest, OnlyA960By640AppleDisplayIsUnsupported) {
  std::pair<double, double> size{960, 640};
  // The source captures size by reference, so assigning to size below changes what the bridge sees
  // at its next check, with no need to install it again.
  bridge.setDisplaySizeSource([&] { return size; });
  bridge.setPlatform(TargetPlatform::IPad);
  EXPECT_TRUE(bridge.ckUnSupportDevice());
  bridge.setPlatform(TargetPlatform::IPhone);
  EXPECT_TRUE(bridge.ckUnSupportDevice());
  size = {1136, 640};
  EXPECT_FALSE(bridge.ckUnSupportDevice());
  // Back to the refused size, so that the platform is the one thing that differs from the iPad and
  // iPhone checks above.
  size = {960, 640};
  bridge.setPlatform(TargetPlatform::Android);
  EXPECT_FALSE(bridge.ckUnSupportDevice());
}

TEST_F(DeviceBridgeTest, MemoryWarning) {
  EXPECT_FALSE(bridge.IsMemWarning());
  // The flag stays set for the rest of the test. The false answers that follow on Android and
  // iPhone therefore show that those platforms do not read the desktop's flag.
  device.setMemoryWarning(true);  // the desktop's low-memory event
  EXPECT_TRUE(bridge.IsMemWarning());

  bridge.setPlatform(TargetPlatform::Android);
  test::LogCapture log;
  EXPECT_FALSE(bridge.IsMemWarning());
  EXPECT_TRUE(log.contains("IsMemWarning not ok"));
  answer("AppActivity", "IsMemWarning", json(true));
  EXPECT_TRUE(bridge.IsMemWarning());
  EXPECT_TRUE(log.contains("IsMemWarning ok:true"));
  answer("AppActivity", "IsMemWarning", json(false));
  EXPECT_FALSE(bridge.IsMemWarning());

  bridge.setPlatform(TargetPlatform::IPhone);
  EXPECT_FALSE(bridge.IsMemWarning());
}

// The result has three states. Channel "000020" gives nullopt and an exit request on the platforms
// tried; channel "0" gives false, with an exit request on Windows and a phone call on Android and
// iOS.
TEST_F(DeviceBridgeTest, RestartApp) {
  std::string channel = "000020";
  bridge.setChannelIdSource([&] { return channel; });
  for (auto p : {TargetPlatform::Windows, TargetPlatform::Android, TargetPlatform::IPhone}) {
    // Cleared in each round, or the request made in the Windows round would also satisfy the
    // Android and iPhone checks.
    clearExitRequest();
    bridge.setPlatform(p);
    EXPECT_EQ(bridge.restartApp(), std::nullopt);
    EXPECT_TRUE(exitRequested());
  }
  EXPECT_TRUE(calls.empty());

  channel = "0";
  clearExitRequest();
  bridge.setPlatform(TargetPlatform::Windows);
  EXPECT_EQ(bridge.restartApp(), false);
  EXPECT_TRUE(exitRequested());

  clearExitRequest();
  bridge.setPlatform(TargetPlatform::Android);
  test::LogCapture log;
  EXPECT_EQ(bridge.restartApp(), false);
  EXPECT_TRUE(log.contains("restartApp not ok"));
  answer("AppActivity", "restartApp");
  EXPECT_EQ(bridge.restartApp(), false);
  EXPECT_TRUE(log.contains("restartApp ok:"));
  bridge.setPlatform(TargetPlatform::IPad);
  answer("GetIOSDeviceID", "restartApp");
  bridge.restartApp();
  // One recorded call from Android and one from the iPad. The first Android attempt had no
  // handler, so it left a log line and no record.
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_FALSE(exitRequested());  // the phone restarts itself
}

TEST_F(DeviceBridgeTest, VideoAndCrashReporterCalls) {
  bridge.setPlatform(TargetPlatform::Android);
  test::LogCapture log;
  bridge.playVedio("a.mp4");
  EXPECT_TRUE(log.contains("playMP4 not ok"));
  answer("AppActivity", "playMP4");
  bridge.playVedio("a.mp4");
  bridge.setPlayerID_bugly(42);  // iOS only
  bridge.setPlatform(TargetPlatform::IPhone);
  answer("GetIOSDeviceID", "playMP4WithName2");
  answer("GetIOSDeviceID", "setPlayerID_bugly");
  bridge.playVedio("b.mp4");
  bridge.setPlayerID_bugly(42);
  // Fatal, because the lines below index the list. The entries are in call order: the Android
  // video, the iOS video, then the player id.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].args, json::array({"a.mp4"}));
  // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
  // separator of macro arguments.
  EXPECT_EQ(calls[1].args, (json{{"name", "b.mp4"}}));
  EXPECT_EQ(calls[2].args, (json{{"playerID", "42"}}));
}

TEST_F(DeviceBridgeTest, AttributionReportsGoOnlyToTheirEditions) {
  struct Row {
    TargetPlatform platform;
    const char* pkg;
    const char* method;  // nullptr: nothing is sent
  };
  const Row rows[] = {
      {TargetPlatform::Android, "com.quarn2.hulo.gp", "onLogin_AD_TD"},
      {TargetPlatform::Android, "com.quarn2.hupa", "onLogin_AD"},
      {TargetPlatform::Android, "com.quarn2.other", nullptr},
      {TargetPlatform::Android, "com.velt.gf", nullptr},
      {TargetPlatform::IPhone, "com.velt.gf", "onLogin_AD"},
      {TargetPlatform::IPad, "com.velt.gf.x", nullptr},  // iOS wants the exact id
      {TargetPlatform::IPhone, "com.quarn2.hupa", nullptr},
  };
  for (const auto& r : rows) {
    phone.clearHandlers();
    calls.clear();
    onPackage(r.platform, r.pkg);
    bool android = r.platform == TargetPlatform::Android;
    // Both variants are answered for every row, so a report sent under the wrong name is recorded
    // and fails the comparison instead of getting lost as a failed call.
    for (const char* m : {"onLogin_AD", "onLogin_AD_TD"}) answer(android ? "AppActivity" : "GetIOSDeviceID", m);
    bridge.onLogin_AD(42);
    auto sent = reports();
    if (!r.method) {
      EXPECT_TRUE(sent.empty()) << r.pkg;
      continue;
    }
    // Stops the test when nothing was sent, because the next lines read sent[0].
    ASSERT_EQ(sent.size(), 1u) << r.pkg;
    EXPECT_EQ(sent[0].method, r.method);
    EXPECT_EQ(sent[0].args, (android ? json::array({"42"}) : json{{"playerID", "42"}}));
  }

  phone.clearHandlers();
  calls.clear();
  onPackage(TargetPlatform::Android, "com.quarn2.hulo");
  test::LogCapture log;
  bridge.onRegister_AD(7);  // the phone lacks the method
  EXPECT_TRUE(log.contains("onRegister_AD not ok"));
  // This package id selects the _TD variant, yet the log line checked above carries the plain name
  // onRegister_AD.
  answer("AppActivity", "onRegister_AD_TD");
  bridge.onRegister_AD(7);
  bridge.onPlayerUp_AD(1, "c", "n", 2, "z");  // Android sends no level-up report
  // Three calls leave one report: the first registration found no handler, the second was
  // recorded, and the level-up sent nothing.
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].args, json::array({"7"}));

  calls.clear();
  onPackage(TargetPlatform::IPhone, "com.velt.gf");
  answer("GetIOSDeviceID", "onPlayerUp_AD");
  // Player id and level are passed as numbers but must arrive as text: 1001 becomes "1001" and 12
  // becomes "12".
  bridge.onPlayerUp_AD(1001, "000003", "Nick", 12, "S1");
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].args, (json{{"playerID", "1001"},
                                     {"channelID", "000003"},
                                     {"nickName", "Nick"},
                                     {"lvl", "12"},
                                     {"zoneName", "S1"}}));
}

TEST_F(DeviceBridgeTest, WeixinShareKeepsItsCallbackForEveryResult) {
  std::vector<int> codes;
  bridge.setPlatform(TargetPlatform::Android);
  test::LogCapture log;
  EXPECT_FALSE(bridge.shareWeixin(1, "https://u", "T", "D", [&](int c) { codes.push_back(c); }));
  EXPECT_TRUE(log.contains("WXShare not ok"));
  answer("AppActivity", "WXShare");
  EXPECT_TRUE(bridge.shareWeixin(1, "https://u", "T", "D", [&](int c) { codes.push_back(c); }));
  EXPECT_EQ(calls.back().args, json::array({"https://u", "T", "D"}));  // no scene code on Android
  bridge.onShareWeixin(0);
  bridge.onShareWeixin(-2);
  // Two results reach the same callback, so the first does not use it up. The callback of the
  // failed share was replaced: had both been kept, each code would appear twice.
  EXPECT_EQ(codes, (std::vector<int>{0, -2}));
  EXPECT_TRUE(log.contains("onShareWeixin code:-2"));

  bridge.setPlatform(TargetPlatform::IPhone);
  answer("AppController", "shareWeixin");
  // A null callback also replaces the one left from the Android share, so a later result must not
  // add to codes.
  EXPECT_TRUE(bridge.shareWeixin(2, "https://v", "T2", "D2", nullptr));
  EXPECT_EQ(calls.back().args, (json{{"linkIcon", "Icon-40@3x.png"},
                                     {"callback", "onShareWeixin"},
                                     {"SceneCode", 2},
                                     {"linkUrl", "https://v"},
                                     {"linkTitle", "T2"},
                                     {"linkDsc", "D2"}}));
  EXPECT_FALSE(bridge.hasPendingShareCallback());
  log.clear();
  bridge.onShareWeixin(3);  // no pending callback: the console line only
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(codes.size(), 2u);

  // A channel's own share takes the place of the bridge.
  int overridden = 0;
  bridge.setShareFunction([&](int, const std::string&, const std::string&, const std::string&,
                              DeviceBridge::ShareCallback) { return ++overridden > 0; });
  // The iOS share handler is still installed, so an unchanged count shows that the override kept
  // the call away from the phone.
  size_t before = calls.size();
  EXPECT_TRUE(bridge.shareWeixin(0, "u", "t", "d", nullptr));
  EXPECT_EQ(overridden, 1);
  EXPECT_EQ(calls.size(), before);
}

// Timers on the virtual clock, standing in for the scene's delayed action.
struct FakeTimers {
  struct Entry {
    int64_t dueMs;
    std::function<void()> fn;
  };
  std::vector<Entry> pending;
  std::vector<double> delays;
  void add(double seconds, std::function<void()> fn) {
    delays.push_back(seconds);
    // Stored as an absolute time in milliseconds. Adding 0.5 rounds to the nearest one, since the
    // cast cuts off the fraction: 0.2 s gives 200.5 and then 200.
    pending.push_back({clock().deviceMillis() + static_cast<int64_t>(seconds * 1000 + 0.5), std::move(fn)});
  }
  void runDue() {
    // The list is moved out before any callback runs, so a callback may add a timer without
    // disturbing the loop. Entries not yet due go back into pending.
    auto due = std::move(pending);
    pending.clear();
    for (auto& e : due) {
      if (e.dueMs <= clock().deviceMillis()) e.fn();
      else pending.push_back(std::move(e));
    }
  }
};

TEST_F(DeviceBridgeTest, ExitGameSendsTheExitMessageAndQuitsAFifthOfASecondLater) {
  test::VirtualRuntime runtime;
  FakeTimers timers;
  // The flag is read while the message is being sent, which proves the order: false means the quit
  // had not been requested by then.
  std::vector<std::pair<int64_t, bool>> sent;  // (time, already quitting)
  auto& hooks = bridge.exitHooks();
  hooks.sendExitMessage = [&] { sent.push_back({clock().deviceMillis(), exitRequested()}); };
  hooks.runAfter = [&](double s, std::function<void()> fn) { timers.add(s, std::move(fn)); };
  int64_t start = clock().deviceMillis();

  bridge.exitGame();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::make_pair(start, false));  // at once, before the quit
  EXPECT_EQ(timers.delays, std::vector<double>{0.2});
  // At 199 ms the entry due at 200 goes back into the list. One more millisecond makes the due
  // time equal to the clock, and equal counts as due.
  runtime.clock.advance(0.199);
  timers.runDue();
  EXPECT_FALSE(exitRequested());
  runtime.clock.advance(0.001);
  timers.runDue();
  EXPECT_TRUE(exitRequested());
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(DeviceBridgeTest, ExitGameWithTheChannelLayerLeavesItToThePlugin) {
  int channelExits = 0, messages = 0, timersSet = 0;
  auto& hooks = bridge.exitHooks();
  hooks.channelLayerOn = [] { return true; };
  hooks.channelExit = [&] { ++channelExits; };
  hooks.sendExitMessage = [&] { ++messages; };
  hooks.runAfter = [&](double, std::function<void()>) { ++timersSet; };
  bridge.exitGame();
  EXPECT_EQ(channelExits, 1);
  // Neither counter can go below zero, so a sum of zero means that no message was sent and no
  // timer was set.
  EXPECT_EQ(messages + timersSet, 0);
  EXPECT_FALSE(exitRequested());

  // Unwired collaborators never keep the player in the game.
  bridge.exitHooks() = {};
  test::LogCapture log;
  bridge.exitGame();
  EXPECT_TRUE(exitRequested());
  EXPECT_FALSE(log.errors().empty());
}

}  // namespace
}  // namespace orv::app
