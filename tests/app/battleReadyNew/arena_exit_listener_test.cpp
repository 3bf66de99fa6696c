// The arena's side of a battle left by the pause panel: after
// ARENA_BATTLE_EXIT_BYSELF the server's battle-over notice of the escape is
// taken once (the log index kept and saved, the next price, the challenges
// left and the wait after the loss stored, nothing else, the owner
// refreshed); before the
// event, after the one notice or without the listener nothing is taken.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/battle/BDefine.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/GlobalDefine.h"
#include "support/ScreenFixture.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/arena/ArenaExitListener.h"
#include "app/network/MsgID.h"

namespace orv::app::models_test::arena_exit {
namespace {

using Json = nlohmann::json;

class ArenaExit : public ScreenFixture {
 protected:
  ArenaExit() { ModelsFixture::record({Battle_Save_BLog_Event}); }
  void notice(int64_t idx, int64_t price) {
    peer.push("msgid_P_ARENABTOVER_NTF",
              Json{{"ErrCode", 0}, {"BTRlt", battle::BLOSE_ESCAPE}, {"BLIdx", idx}, {"Rank", 120}, {"HTRank", 90},
                   {"LeftChlgN", 4}, {"CurWS", 3}, {"NxBuyGold", price}, {"FailCD", 600}}
                  .dump());
    for (int i = 0; i < 6; ++i) pump();
  }
};

TEST_F(ArenaExit, TheEscapesNoticeIsTakenOnceAfterTheEventAndRefreshesTheOwner) {
  connect();
  int refreshes = 0;
  auto listener = std::make_unique<ArenaExitListener>([&] { ++refreshes; });
  sessionGlobals().PVPBLogIdx = 0;
  arenaM->setChlgRest(Json{{"Rank", 40}, {"HTRank", 30}, {"CurWS", 2}});
  arenaM->setIsWin(Json{{"BTRlt", battle::BWIN}});
  notice(70, 10);
  EXPECT_EQ(sessionGlobals().PVPBLogIdx, 0);
  EXPECT_FALSE(arenaM->getNeedGold());

  ObjNotificationM->postEvent(ARENA_BATTLE_EXIT_BYSELF, Json::object());
  EXPECT_TRUE(listener->waiting());
  notice(77, 20);
  EXPECT_EQ(sessionGlobals().PVPBLogIdx, 77);
  EXPECT_EQ(postedNames(), std::vector<std::string>{std::string(Battle_Save_BLog_Event)});
  EXPECT_EQ(arenaM->getNeedGold(), 20);
  EXPECT_EQ(arenaM->getData().failCD, 600);
  EXPECT_EQ(arenaM->getData().chlgNum, 4);
  // A quit fight keeps rank, best rank, streak and the win flag.
  EXPECT_EQ(arenaM->getData().rank, 40);
  EXPECT_EQ(arenaM->getHTRank(), 30);
  EXPECT_EQ(arenaM->getData().curWS, 2);
  EXPECT_TRUE(arenaM->getIsWin());
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(listener->waiting());

  // One notice per escape.
  notice(78, 30);
  EXPECT_EQ(sessionGlobals().PVPBLogIdx, 77);
  EXPECT_EQ(refreshes, 1);

  // Gone with its owner: the next escape's notice is nobody's.
  ObjNotificationM->postEvent(ARENA_BATTLE_EXIT_BYSELF, Json::object());
  listener.reset();
  EXPECT_FALSE(NetworkM->hasHandler(MsgID::msgid_P_ARENABTOVER_NTF));
  notice(79, 40);
  EXPECT_EQ(sessionGlobals().PVPBLogIdx, 77);
}

TEST_F(ArenaExit, ANoticeWithoutItsFieldsChangesOnlyWhatItHas) {
  connect();
  ArenaExitListener listener;
  ObjNotificationM->postEvent(ARENA_BATTLE_EXIT_BYSELF, Json::object());
  peer.push("msgid_P_ARENABTOVER_NTF", R"({"ErrCode":0,"BLIdx":"x","FailCD":-5})");
  for (int i = 0; i < 6; ++i) pump();
  EXPECT_TRUE(posted.empty());
  EXPECT_FALSE(arenaM->getData().failCD);
  EXPECT_FALSE(listener.waiting());
}

}  // namespace
}  // namespace orv::app::models_test::arena_exit
