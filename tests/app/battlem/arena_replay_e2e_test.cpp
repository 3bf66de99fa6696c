// An arena battle in the started client uploads its log at the end to a
// loopback store ("/postblog"); the replay downloads it back and the battle
// screen plays its notifications to the same handlers, in the same order,
// with the same bodies.
#include "BattleFixture.h"

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/events/BattleEvents.h"
#include "app/config/BuildConfig.h"
#include "app/network/BattleLogStore.h"
#include "support/ScriptedHttpServer.h"

namespace orv::app::battlem_test {
namespace {

class ArenaReplayE2E : public BattleFixture {
 protected:
  // These tests read the notifications the battle screen handled.
  UIBattleController::KeepNotices keepNotices;
  ArenaReplayE2E() {
    BuildConfig c;
    c.USER_CENTER_DOMAIN = server.url("");
    cfg = std::make_unique<ScopedBuildConfig>(c);
  }
  static std::vector<std::pair<int, MsgData>> idsAndBodies(const UIBattleController& s) {
    std::vector<std::pair<int, MsgData>> out;
    for (const auto& seen : s.seen()) out.emplace_back(seen.msgId, seen.body);
    return out;
  }

  orv::test::ScriptedHttpServer server;
  std::unique_ptr<ScopedBuildConfig> cfg;
};

TEST_F(ArenaReplayE2E, TheLogUploadsDownloadsAndReplaysInOrder) {
  BattleM->battle(mySide({1, 2}), enemySide({1, 2}, 2002), paramsOf(EPVP_Arean, {30002, 0}));
  load();
  ASSERT_TRUE(BattleM->session().running());
  runFor(3.0);
  screen()->sendExit();
  ASSERT_TRUE(screen()->result());
  const auto live = idsAndBodies(*screen());
  ASSERT_EQ(live.back().first, MSGID_exit_battle_NTF);

  // The result routing stores the log's index and asks the screen to save.
  sessionGlobals().PVPBLogIdx = 345;
  ObjNotificationM->postEvent(Battle_Save_BLog_Event);
  // The transfers are real loopback ones: wait on the wall clock.
  orv::test::pollUntil([&] { return server.requestCount() > 0; }, [&] { pump(); }, 10.0);
  ASSERT_EQ(server.requestCount(), 1u);
  const auto form = orv::test::parseFormBody(server.requests()[0].body);
  ASSERT_EQ(form.size(), 3u);
  EXPECT_EQ(server.requests()[0].path, "/postblog");
  EXPECT_EQ(form[1].second, "10001_2_345");
  closeBattleScreen();
  EXPECT_FALSE(Player->inBattle);

  server.route("/blog/45/10001_2_345_blog", orv::test::HttpRoute().withBody(form[2].second));
  BattleM->playLog(10001, 345, EPVP_Arean);
  orv::test::pollUntil([&] { return screen() && screen()->playLogRunning(); }, [&] { pump(); }, 10.0);
  ASSERT_TRUE(screen());
  EXPECT_EQ(server.requests().back().target, "/blog/45/10001_2_345_blog");
  ASSERT_TRUE(screen()->playLogRunning());
  EXPECT_TRUE(BattleM->replaying());
  EXPECT_FALSE(BattleM->session().running());  // a replay runs no battle
  for (int i = 0; i < 400 && screen()->seen().size() < live.size(); ++i) pump();
  EXPECT_EQ(idsAndBodies(*screen()), live);
  // A replay uploads nothing.
  EXPECT_FALSE(screen()->uploadBLog(346));
}

}  // namespace
}  // namespace orv::app::battlem_test
