// What an entry of the main city starts for the chat, the blacklist and the
// union, against a loopback game server.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/models/union/UnionM.h"
#include "app/network/MsgID.h"
#include "app/session/SessionFixture.h"
#include "app/uitab/maincity/MainCityChat.h"

namespace orv::app {
namespace {

using nlohmann::json;

struct CityOwner : MsgOwner {
  void registerMsg(int) override {}
};

class MainCityChatTest : public session_test::SessionFixture {
 protected:
  MainCityChatTest() : models(std::make_unique<GameModels>(addScreenModels)) {
    Player->init(json{{"ID", 1001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(1767225600);
  }
  ~MainCityChatTest() override { models.reset(); }
  std::unique_ptr<GameModels> models;
  std::shared_ptr<CityOwner> owner = std::make_shared<CityOwner>();
};

TEST_F(MainCityChatTest, EachEntryLoadsTheBlacklistRestartsTheChatAndWatchesTheUnion) {
  ASSERT_TRUE(connect());
  ChatScheduler->lastMsgID = 40;
  UnionM->setPerIf(json{{"UnionID", 77}});
  UnionM->setChairmanLastLoginT(1767225600 - 259199);
  auto city = std::make_unique<MainCityChat>(owner);
  city->start();
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_GET_BLACKLST_REQ").size() == 1; }));
  EXPECT_EQ(ChatScheduler->lastMsgID, 0);  // the service started over
  EXPECT_TRUE(ChatScheduler->loopRunning());
  EXPECT_EQ(ChatScheduler->loopType(), ChatSchedulerModel::kLoopChatMenu);
  EXPECT_TRUE(NetworkM->hasHandler(MsgID::msgid_P_UGOODS_CHANGE_NTF));
  const int asked = UnionM->firstRequests();
  frame(0.4);
  EXPECT_EQ(UnionM->firstRequests(), asked);
  frame(0.2);
  EXPECT_EQ(UnionM->firstRequests(), asked + 1);  // half a second after the entry
  EXPECT_FALSE(UnionM->getIsOpenCompete());
  frame(0.5);  // the first vote check, one second in: the chairman is away three days now
  EXPECT_TRUE(UnionM->getIsOpenCompete());
  // A warehouse notice, even one with an error code, updates the goods it names.
  UnionGoodM->setGoodLst(json::array({{{"GoodsIf", {{"ID", 12001}, {"Num", 1}}}}}));
  peer.push("msgid_P_UGOODS_CHANGE_NTF",
            json{{"ErrCode", 3}, {"GoodsLst", {{{"GoodsIf", {{"ID", 12001}, {"Num", 4}}}}}}}.dump());
  ASSERT_TRUE(until([&] { return UnionGoodM->updates() == 1; }));
  EXPECT_EQ(UnionGoodM->goods().at(12001)["GoodsIf"]["Num"], 4);
  peer.push("msgid_P_UGOODS_CHANGE_NTF", json{{"ErrCode", 0}}.dump());
  frame(0.1);
  EXPECT_EQ(UnionGoodM->updates(), 1);
  // Leaving the city stops the checks.
  city.reset();
  UnionM->setIsOpenCompete(false);
  frame(2.0);
  EXPECT_FALSE(UnionM->getIsOpenCompete());
}

}  // namespace
}  // namespace orv::app
