// Local push reminders on the server's clock, and the module flags of the
// three kinds of build.
#include <gtest/gtest.h>

#include "app/MesPushM.h"
#include "app/TimeEventM.h"
#include "app/common/GlobalDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/DyStatM.h"
#include "native/LocalNtf.h"
#include "support/LogCapture.h"
#include "support/VirtualRuntime.h"

namespace orv::app {
namespace {

// Scheduled notifications and the installed clock live outside the fixture, so both are cleaned up
// around each test. The platform is pinned to Android because a run on Windows schedules nothing.
// Each test calls serverAt() before push.run(), which gives the run a known server time to count
// its delays from.
class Reminders : public ::testing::Test {
 protected:
  Reminders() {
    clearLocalNtfs();
    push.setPlatformSource([] { return platform::TargetPlatform::Android; });
  }
  // The clock is uninstalled here, while the object still exists; the members are destroyed only
  // after this body.
  ~Reminders() override {
    TimeEventM.uninstall(clock.get());
    clearLocalNtfs();
  }
  // The server clock at hh:mm:ss of a server day, the device in `zone`.
  void serverAt(int h, int m, int s, DeviceZone zone = {}) {
    // The old clock must be uninstalled before the assignment below destroys it, since TimeEventM
    // was handed a raw pointer.
    if (clock) TimeEventM.uninstall(clock.get());
    clock = std::make_unique<TimeEvent>(-4, zone);
    TimeEventM.install(clock.get());
    clock->syncSevTime(clock->time(2026, 3, 10, h, m, s));
  }
  // Delays in scheduling order, empty if the entry scheduled nothing. The key is matched from its
  // start, and the closing underscore keeps an id from also matching a longer id that begins with
  // it.
  std::vector<double> delaysOf(const std::string& id) const {
    std::vector<double> out;
    for (auto& n : scheduledLocalNtfs())
      if (n.key.rfind("key_" + id + "_", 0) == 0) out.push_back(n.delaySeconds);
    return out;
  }

  orv::test::VirtualRuntime runtime;
  std::unique_ptr<TimeEvent> clock;
  MesPush push;
};

TEST_F(Reminders, AMealIsDueAtTheNextServerNoonWhateverTheDevicesZone) {
  struct Case {
    const char* label;
    int h, m, s;
    DeviceZone zone;
    std::vector<double> vitAm;
  };
  // Each entry yields three delays a day apart: at 11:59:30 noon is 30 s off, then 30 + 86400 and
  // 30 + 172800. At noon exactly the first is a full day, never 0.
  const Case cases[] = {
      {"half a minute before noon", 11, 59, 30, {}, {30, 86430, 172830}},
      {"noon itself: tomorrow", 12, 0, 0, {}, {86400, 172800, 259200}},
      {"a second past noon", 12, 0, 1, {}, {86399, 172799, 259199}},
      {"the device eight hours east", 11, 59, 30, {8 * 3600, false}, {30, 86430, 172830}},
      {"the device in summer time, west", 11, 59, 30, {-5 * 3600, true}, {30, 86430, 172830}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    serverAt(c.h, c.m, c.s, c.zone);
    // The cases share one push, and run() does nothing while it is already running.
    push.stop();
    clearLocalNtfs();
    push.run();
    EXPECT_EQ(delaysOf("VIT_AM"), c.vitAm);
    EXPECT_EQ(scheduledLocalNtfs().front().title, push.entries()[0].title);
  }
}

TEST_F(Reminders, FullStaminaAndSkillPointsComeFromTheirOwnSources) {
  serverAt(8, 0, 0);
  // Captured by reference, so later assignments change what the next run sees. Zero and nullopt
  // both schedule nothing; a positive value becomes the single delay in seconds.
  std::optional<int64_t> untilFull = 0;
  push.setFirstTimeSource("VIT_FULL", [&] { return untilFull; });
  push.setFirstTimeSource("SKILL_FULL", [] { return std::optional<int64_t>(600); });
  push.setMesOn("SKILL_FULL", true);
  orv::test::LogCapture logs;
  push.run();
  EXPECT_TRUE(delaysOf("VIT_FULL").empty());  // already full
  EXPECT_TRUE(logs.contains("mes.canPush = false"));
  EXPECT_EQ(delaysOf("SKILL_FULL"), std::vector<double>{600});
  push.stop();
  untilFull = 1234;
  push.run();
  EXPECT_EQ(delaysOf("VIT_FULL"), std::vector<double>{1234});
  push.stop();
  untilFull = std::nullopt;  // no player record
  push.run();
  EXPECT_TRUE(delaysOf("VIT_FULL").empty());
}

TEST_F(Reminders, ASecondRunBeforeAStopDoesNothingAndAStopRemovesAllTwentyThreeKeys) {
  serverAt(8, 0, 0);
  // The count of 23 needs every switch on and both sources below returning a positive time.
  for (const auto& e : push.entries()) push.setMesOn(e.id, true);
  push.setFirstTimeSource("VIT_FULL", [] { return std::optional<int64_t>(60); });
  push.setFirstTimeSource("SKILL_FULL", [] { return std::optional<int64_t>(60); });
  push.run();
  EXPECT_TRUE(push.isRunning());
  EXPECT_EQ(scheduledLocalNtfs().size(), 23u);
  // Emptied without telling push, so anything listed after the next run could only come from that
  // run.
  clearLocalNtfs();
  push.run();  // two backgrounds without a foreground schedule once
  EXPECT_TRUE(scheduledLocalNtfs().empty());
  push.stop();
  push.run();
  ASSERT_EQ(scheduledLocalNtfs().size(), 23u);
  // Switched off after they were scheduled: still removed.
  push.setMesOn("SHOP_PM", false);
  push.setMesOn("VIT_AM", false);
  push.stop();
  EXPECT_TRUE(scheduledLocalNtfs().empty());
  EXPECT_FALSE(push.isRunning());
  // This run honours the new switches: VIT_AM is gone while VIT_PM keeps its three.
  push.run();
  EXPECT_TRUE(delaysOf("SHOP_1").empty());
  EXPECT_TRUE(delaysOf("VIT_AM").empty());
  EXPECT_EQ(delaysOf("VIT_PM").size(), 3u);
}

TEST_F(Reminders, TheShopSwitchTurnsOnAllFourShopEntries) {
  serverAt(8, 0, 0);
  push.setMesOn("SHOP_PM", true);
  // An id that matches no entry must leave the others undisturbed.
  push.setMesOn("NO_SUCH_ENTRY", true);
  push.run();
  // From 08:00, 3600 s leads to 09:00, and the next two add 86400 each; the other shops first come
  // at 12:00, 18:00 and 21:00.
  EXPECT_EQ(delaysOf("SHOP_1"), (std::vector<double>{3600, 90000, 176400}));
  EXPECT_EQ(delaysOf("SHOP_2").front(), 4 * 3600);
  EXPECT_EQ(delaysOf("SHOP_3").front(), 10 * 3600);
  EXPECT_EQ(delaysOf("SHOP_4").front(), 13 * 3600);
}

TEST_F(Reminders, TheDesktopBuildRunsNothing) {
  serverAt(8, 0, 0);
  push.setPlatformSource([] { return platform::TargetPlatform::Windows; });
  push.run();
  EXPECT_FALSE(push.isRunning());
  EXPECT_TRUE(scheduledLocalNtfs().empty());
  // The key has the form used for VIT_AM, so its survival shows that stop() leaves the list alone
  // here.
  AddLocalNtf("t", "c", 5, "key_VIT_AM_1", 0);
  push.stop();
  EXPECT_EQ(scheduledLocalNtfs().size(), 1u);  // not the desktop's to remove
}

TEST(ModuleFlags, EachBuildShowsItsModules) {
  struct Case {
    bool store;
    bool review;
    std::array<bool, 9> flags;
  };
  // Review mode matters only in a store build, where it closes all nine; without review, the store
  // build differs from the others only in module 6.
  const Case cases[] = {
      {false, false, {true, true, true, true, false, true, true, true, true}},
      {false, true, {true, true, true, true, false, true, true, true, true}},
      {true, false, {true, true, true, true, false, false, true, true, true}},
      {true, true, {false, false, false, false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "store " << c.store << " review " << c.review);
    BuildConfig cfg;
    cfg.AppStorePackge = c.store;
    ScopedBuildConfig scoped(cfg);
    sessionGlobals().IsCheckVersion = c.review;
    // Built anew for each row, because the nullopt check below holds only before init().
    ModuleFlags flags;
    EXPECT_EQ(flags.getModelIsOpen(1), std::nullopt);  // before any record carried the section
    flags.init();
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(flags.getModelIsOpen(i), c.flags[static_cast<size_t>(i - 1)]) << i;
    // Module numbers run from 1 to 9; outside them the answer is nullopt, not false.
    EXPECT_EQ(flags.getModelIsOpen(0), std::nullopt);
    EXPECT_EQ(flags.getModelIsOpen(10), std::nullopt);
  }
  // The last row leaves this session-wide flag true, and later tests would inherit it.
  sessionGlobals().IsCheckVersion = false;
}

}  // namespace
}  // namespace orv::app
