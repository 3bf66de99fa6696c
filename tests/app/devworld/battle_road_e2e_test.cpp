// The battle screen end to end against the built server: a stored arena
// replay downloads by its name and plays to its end, a battle the server
// runs is watched live through its start and its batches to its end, and an
// arena battle's log uploaded at its end reads back as the engine wrote it.
#include <gtest/gtest.h>

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/battle/BDefine.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/GlobalDefine.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/network/BattleLogStore.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/battlem/ShownScreens.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

class BattleRoad : public DevServerClient {
 protected:
  // These tests read the notifications the battle screen handled.
  UIBattleController::KeepNotices keepNotices;
  void SetUp() override {
    for (const char* name : {"live.json", "blogs/1001_2_345_blog"}) {
      auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + name);
      ASSERT_TRUE(text) << name;
      serverDir.write(std::string("fixtures/") + name, *text);
    }
    server = std::make_unique<DevServerProcess>(serverDir);
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
  }
  std::shared_ptr<UIBattleController> screen() const { return shownBattleScreen(); }
  // Plays on until the screen saw the battle's end (or `secs` of real time).
  bool playToTheEnd(double secs) {
    return until([&] { return screen() && screen()->result(); }, secs, 1.0 / 24);
  }
};

TEST_F(BattleRoad, AStoredArenaReplayDownloadsAndPlaysToItsEnd) {
  BattleM->playLog(1001, 345, EPVP_Arean);
  ASSERT_TRUE(until([&] { return screen() && screen()->replayPlaying(); }, 30.0, 1.0 / 32));
  ASSERT_TRUE(playToTheEnd(90.0));
  EXPECT_EQ(screen()->seen().back().msgId, battle::MSGID_exit_battle_NTF);
  EXPECT_GT(screen()->seen().size(), 100u);
  EXPECT_EQ(screen()->net()->droppedBodies(), 0);
}

TEST_F(BattleRoad, ALiveBattleIsWatchedThroughItsBatchesToItsEnd) {
  battle::BattleParams p;
  p.PvpType = EPVP_Sky;
  p.insID = {30010, 0};
  BattleM->VieBLog(77, 1, 2002, p);
  ASSERT_TRUE(until([&] { return screen() && screen()->askingLive(); }, 30.0, 1.0 / 32));
  ASSERT_TRUE(playToTheEnd(240.0));
  EXPECT_TRUE(BattleM->live.allSent);
  EXPECT_GT(BattleM->live.CurBTime, 10 * 10000);
  EXPECT_EQ(screen()->seen().back().msgId, battle::MSGID_exit_battle_NTF);
  EXPECT_EQ(screen()->net()->droppedBodies(), 0);
}

TEST_F(BattleRoad, AnArenaBattlesUploadedLogReadsBackAsTheEngineWroteIt) {
  battle::SideBattleData mine, enemy;
  mine.PlayerID = Player->getID();
  enemy.PlayerID = 2002;
  for (int slot : {1, 2}) {
    for (auto* side : {&mine, &enemy}) {
      battle::UnitBattleData u;
      u.ID = 10000 + slot;
      u.MonsterID = u.ID;
      u.Lvl = 1;
      u.FmtIdx = slot;
      u.BIdx = slot;
      u.Attr2.HP = 500;
      u.Attr2.PAttack = 10;
      u.Attr2.MvSpeed = 100;
      u.Attr2.AtkSpeed = 100;
      side->HeroIf.push_back(u);
    }
  }
  battle::BattleParams p;
  p.PvpType = EPVP_Arean;
  p.insID = {30002, 0};
  BattleM->battle(mine, enemy, p);
  ASSERT_TRUE(until([&] { return screen() && screen()->uiC() && BattleM->session().running(); }, 30.0, 1.0 / 32));
  runFor(2.0);
  screen()->sendExit();
  ASSERT_TRUE(screen()->result());
  const std::string wrote = BattleM->session().battleLog().wholeLog();

  sessionGlobals().PVPBLogIdx = 345;
  ObjNotificationM->postEvent(Battle_Save_BLog_Event);
  const std::string path = "/blog/45/" + std::to_string(Player->getID()) + "_2_345_blog";
  ASSERT_TRUE(until([&] { return server->log().find("/postblog kept " + path) != std::string::npos; }, 20.0));

  std::optional<std::string> read;
  bool done = false;
  downloadBLog(Player->getID(), EPVP_Arean, 345, [&](const BLogDownload& d) {
    read = d.wholeLog;
    done = true;
  });
  ASSERT_TRUE(until([&] { return done; }, 20.0));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, wrote);
}

}  // namespace
}  // namespace orv::app
