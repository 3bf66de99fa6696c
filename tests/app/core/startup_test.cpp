/*
 * Starts the whole client on a headless director and follows it from the creation of its services
 * through the loader to the main scene, then through background, foreground and exit. The fixture
 * installs a build configuration, starts the client and replaces the login screen with a log
 * entry, so tests read from one shared log what was opened and in which frame. A fake channel
 * writes to the same log. Tests call start first and, where they look at the main scene,
 * untilScene next. The last test needs no client and works on the writable folder alone.
 */
#include <gtest/gtest.h>

#include "app/Audio.h"
#include "app/ClientApp.h"
#include "app/CoreServices.h"
#include "app/MenuM.h"
#include "app/MesPushM.h"
#include "app/ObjNotificationM.h"
#include "app/Orvane.h"
#include "app/common/ZARConfig.h"
#include "app/scenes/MainScene.h"
#include "platform/FileSystem.h"
#include "app/common/events/AppEvents.h"
#include "app/common/MyUpdate.h"
#include "app/config/BuildConfig.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/nodes/Sprite.h"
#include "app/tools/DeviceBridge.h"
#include "native/AppExit.h"
#include "native/LocalNtf.h"
#include "native/QzNetModule.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

// Writes to a log it does not own, so it must be uninstalled before the fixture's log is
// destroyed.
class FakeChannel : public ChannelPlugin {
 public:
  explicit FakeChannel(std::vector<std::string>& log) : log_(log) {}
  void init4first() override { log_.push_back("init4first"); }
  void onEnterBackground() override { log_.push_back("channel background"); }
  void onEnterForeground() override { log_.push_back("channel foreground"); }

 private:
  std::vector<std::string>& log_;
};

// A client started on a headless director, with its own writable folder,
// sound engine and session module.
class Startup : public test::EngineFixture {
 protected:
  // The configuration goes in before the client starts, so that the language is already set by
  // then. A failed ASSERT here leaves only this helper, and the test body goes on.
  void start(const std::string& language) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = language;
    cfg = std::make_unique<ScopedBuildConfig>(c);
    std::vector<std::string> faults;
    client = ClientApp::start(*director, module, faults);
    ASSERT_TRUE(client) << (faults.empty() ? "" : faults.front());
    // Records the number of the frame that opened it; the screen itself is
    // not part of this test.
    MenuM->setController(menu_entry::Login, [this](const Menu::ScreenArgs&) {
      // One is added because the total does not yet count the frame that is running.
      log.push_back("login@" + std::to_string(director->getTotalFrames() + 1));
      return UIControllerPtr();
    });
    // Kept only for comparison. A second start in one test can find a MainScene from the first
    // still running, and the name alone would then match at once.
    sceneBefore = director->getRunningScene();
  }
  ~Startup() override {
    // The log is declared after the client and would be destroyed before it, so the client and the
    // channel, which can both write to it, are ended here.
    client.reset();
    ZARConfig::install(nullptr);
  }
  // The unchecked cast holds because the audio member below is built with a RecordingAudio.
  engine::RecordingAudio& sound() { return static_cast<engine::RecordingAudio&>(audio.engine()); }
  // Frames until the scene named `name` is running (the loader's fade included).
  void untilScene(const std::string& name) {
    auto arrived = [&] {
      auto* s = director->getRunningScene();
      return s != sceneBefore && s->getName() == name;
    };
    // Gives up after 200 frames, which is 6.25 s at 1/32 s a frame, so a scene that never arrives
    // fails the test instead of hanging it.
    for (int i = 0; i < 200 && !arrived(); ++i) frame();
    ASSERT_TRUE(arrived());
  }

  test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  CQzNetModule module;
  std::unique_ptr<ScopedBuildConfig> cfg;
  std::unique_ptr<ClientApp> client;
  std::vector<std::string> log;
  engine::Scene* sceneBefore = nullptr;
};

TEST_F(Startup, CreatesTheSixteenServicesInTheirOrder) {
  test::LogCapture logs;
  start("en");
  EXPECT_EQ(client->services().creationOrder(),
            (std::vector<std::string>{"GlobalDefineM", "ObjNotificationM", "MenuM", "NetworkM", "GameDataM",
                                      "MesPushM", "Audio", "ScenesM", "GuideM", "GuidCondIDM", "ZoneM",
                                      "TimeEventM", "GlobalRegMsgM", "MyEffectM", "MyShaderM", "LangM"}));
  // The number in the log counts from one: TimeEventM is twelfth in the list above.
  EXPECT_TRUE(logs.contains("core service 12 TimeEventM created"));
}

TEST_F(Startup, EnglishBuildGoesStraightToTheLoginScreen) {
  start("en");
  untilScene("MainScene");
  ASSERT_EQ(log.size(), 1u);  // opened as the main scene entered, no splash
  EXPECT_EQ(director->getRunningScene()->seekByName("beian"), nullptr);
  for (auto& c : director->getRunningScene()->getChildren())
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(c.get()), nullptr);
}

TEST_F(Startup, ChineseBuildShowsTheNoticeForHalfASecondThenFadesIt) {
  start("cn");
  untilScene("MainScene");
  ASSERT_EQ(director->getRunningScene()->getChildrenCount(), 1u);
  auto* notice = dynamic_cast<engine::Sprite*>(director->getRunningScene()->getChildren()[0].get());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->getSourceName(), MainScene::kNoticeImage);
  uint64_t enteredAt = director->getTotalFrames();
  frame();
  EXPECT_EQ(notice->getOpacity(), 255);  // starts opaque, so it shows at once
  // With the single frame before it this makes 17 frames, about 0.53 s, so the fade has begun but
  // the login is not due. The next 8 frames reach 25, past the 23rd.
  runFor(0.5);
  EXPECT_TRUE(log.empty());
  runFor(0.25);  // 0.1 + 0.4 + 0.2 s: the login opens as the fade ends
  ASSERT_EQ(log.size(), 1u);
  uint64_t openedAt = std::stoull(log[0].substr(log[0].find('@') + 1));
  EXPECT_EQ(openedAt - enteredAt, 23u);  // 0.7 s is reached on the 23rd frame of 1/32 s
  EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0u);
}

TEST_F(Startup, ChannelBuildStartsTheSdkUnlessTheDeviceIsUnsupported) {
  for (bool unsupported : {false, true}) {
    SCOPED_TRACE(unsupported);
    log.clear();
    // Installed before the start, so the channel and its device check are in place when the main
    // scene enters.
    ZARConfig::install(std::make_unique<FakeChannel>(log), [unsupported] { return unsupported; });
    start("en");
    untilScene("MainScene");
    if (unsupported) {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].substr(0, 6), "login@");
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"init4first"}));
      auto& kids = director->getRunningScene()->getChildren();
      ASSERT_EQ(kids.size(), 1u);
      EXPECT_EQ(kids[0]->getLocalZOrder(), -1);
      EXPECT_FALSE(kids[0]->isVisible());
      runFor(1.05);
      EXPECT_TRUE(kids[0]->isVisible());
      // Copies the shared pointer: the node leaves the scene during the next run, and the list
      // would then have no first element to ask.
      auto bg = kids[0];
      runFor(10.0);
      EXPECT_EQ(bg->getParent(), nullptr);
    }
    // Without this, the next start would create its client while the old one still lived, since
    // the assignment there destroys the old one last.
    client.reset();
  }
}

TEST_F(Startup, BackgroundAndForegroundPauseSoundAndReportTheTimeAway) {
  start("en");
  untilScene("MainScene");
  std::vector<EventData> fg;
  ObjNotificationM->addEventListener(APP_ENTER_FOREGROUND_EVENT, [&](EventData* p) { fg.push_back(*p); }, "t");
  sound().takeCalls();
  // Set to the platform on which the next test does get reminders, so the empty list below is due
  // to the absent player and not to the host.
  MesPushM->setPlatformSource([] { return platform::TargetPlatform::Android; });
  clearLocalNtfs();
  director->enterBackground();
  auto calls = sound().takeCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "pauseMusic"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "pauseAllSounds"), calls.end());
  EXPECT_TRUE(scheduledLocalNtfs().empty());  // no player record yet: no reminders
  runtime.clock.advance(42);
  director->enterForeground();
  calls = sound().takeCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "resumeMusic"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "resumeAllSounds"), calls.end());
  ASSERT_EQ(fg.size(), 1u);
  EXPECT_EQ(fg[0]["backUseTime"], 42);
  EXPECT_EQ(client->app().foreGroundTime - client->app().backGroundTime, 42);
}

TEST_F(Startup, RemindersAreScheduledOnlyWithAPlayerInTheGame) {
  start("en");
  client->app().setPlayerLoadedTest([] { return true; });
  MesPushM->setPlatformSource([] { return platform::TargetPlatform::Android; });
  clearLocalNtfs();
  director->enterBackground();
  // The three meals are on by default; the stamina reminder has no record to count from.
  std::vector<std::string> keys;
  for (auto& n : scheduledLocalNtfs()) keys.push_back(n.key);
  // Sorted because only the set of keys matters here, not the order of scheduling.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"key_SHOP_AM_1", "key_SHOP_AM_2", "key_SHOP_AM_3", "key_VIT_AM_1",
                                            "key_VIT_AM_2", "key_VIT_AM_3", "key_VIT_PM_1", "key_VIT_PM_2",
                                            "key_VIT_PM_3"}));
  director->enterForeground();
  EXPECT_TRUE(scheduledLocalNtfs().empty());
}

TEST_F(Startup, LeavingTheGameQuitsTwoTenthsOfASecondAfterTheExitMessage) {
  start("en");
  // The request outlives a single test, so it is cleared before and after.
  clearExitRequest();
  exitGame();
  runFor(0.15);
  EXPECT_FALSE(exitRequested());
  runFor(0.1);
  EXPECT_TRUE(exitRequested());
  clearExitRequest();
}

TEST_F(Startup, ANewerShippedPackageWipesTheDownloadedUpdate) {
  struct Case {
    std::optional<std::string> upVersion;  // the version file's number as written
    Version base;
    bool wiped;
  };
  const auto v = [](int64_t thousandths) { return Version::fromThousandths(thousandths); };
  // The update is wiped only when the package is strictly newer: 1.23 counts as 1230, so it
  // survives 1200 and 1230 but not 1300. A missing version file counts as stale.
  for (const auto& c : {Case{"1", v(1000), false}, Case{"1", v(2000), true}, Case{"3", v(2000), false},
                        Case{std::nullopt, v(1000), true}, Case{"1.23", v(1200), false},
                        Case{"1.23", v(1300), true}, Case{"1.23", v(1230), false}}) {
    SCOPED_TRACE(c.upVersion.value_or("none") + " under " + c.base.label());
    files.write("res/common/x.png", "img");
    files.write("upFileLst", "list");
    if (c.upVersion) files.write("src/upversion", "UpVersion=" + *c.upVersion + "\n");
    EXPECT_EQ(wipeStaleUpdate(c.base), c.wiped);
    EXPECT_EQ(fs::isFile(files.file("res/common/x.png")), !c.wiped);
    EXPECT_EQ(fs::isFile(files.file("upFileLst")), !c.wiped);
    // The row without a version file follows one that keeps its 3. Left behind, that 3 would
    // outrank the base of 1000 and nothing would be wiped.
    fs::removeAll(files.file("src"));
  }
}

}  // namespace
}  // namespace orv::app
