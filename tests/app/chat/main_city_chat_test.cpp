// What an entry of the main city starts for the chat, against a loopback
// game server.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/session/SessionFixture.h"
#include "app/uitab/maincity/MainCityChat.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Starts the main city's chat on a loopback session and checks the shared ChatScheduler while the
// city object lives and after it has gone. The models are released in the fixture's destructor
// body, before the base session is torn down.
class MainCityChatTest : public session_test::SessionFixture {
 protected:
  MainCityChatTest() : models(std::make_unique<GameModels>(addScreenModels)) {
    Player->init(json{{"ID", 1001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(1767225600);
  }
  ~MainCityChatTest() override { models.reset(); }
  std::unique_ptr<GameModels> models;
};

TEST_F(MainCityChatTest, EachEntryRestartsTheChatAndLeavingDropsItsNoticeHook) {
  ASSERT_TRUE(connect());
  // A mark left from earlier use, so that the 0 expected below proves a reset.
  ChatScheduler->lastMsgID = 40;
  auto city = std::make_unique<MainCityChat>();
  city->startChat();
  EXPECT_EQ(ChatScheduler->lastMsgID, 0);  // the service started over
  EXPECT_TRUE(ChatScheduler->loopRunning());
  EXPECT_EQ(ChatScheduler->loopType(), ChatSchedulerModel::kLoopChatMenu);
  EXPECT_TRUE(ChatScheduler->sysHooks().showNotice);
  // The hook sits in the scheduler, which outlives the city, so destroying the city has to clear
  // it.
  city.reset();
  EXPECT_FALSE(ChatScheduler->sysHooks().showNotice);
}

}  // namespace
}  // namespace orv::app
