// The escort and the demon invasion end to end: the built client against the
// built server as the side-mode account. The entry brings the day's escort
// counts and purchases and the help battles; the main city asks for the
// invasions (its own and one to help in); the escort's wrapper fetches the
// roads and starts a caravan; sealing the last stage on the control path
// ends the invasion on the client.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/EvilEvents.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/cost/CostM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/escort/EscortNetWork.h"
#include "app/models/evil/EvilM.h"
#include "platform/FileSystem.h"

namespace orv::app {
namespace {

struct EscortRoadOwner : MsgOwner {
  void registerMsg(int) override {}
};

using EscortEvilRoad = DevServerClient;

TEST_F(EscortEvilRoad, TheDaysCountsTheInvasionsTheRoadsAndASealedInvasion) {
  // The side-mode account's own record goes with the shipped fixtures.
  server = std::make_unique<DevServerProcess>(serverDir, DevServerProcess::atNoon());
  ASSERT_NO_FATAL_FAILURE(enterMainCity("50505"));
  ASSERT_TRUE(screenGlobals().MaincityUIC.lock());
  EXPECT_EQ(Player->getLvl(), 50);
  EXPECT_EQ(EscortM->getEscortNum(), 2);
  EXPECT_EQ(EscortM->getRobNum(), 3);
  EXPECT_EQ(EscortM->getCurKind(), 3);
  EXPECT_EQ(CostM->getNum(EVF_BuyENum), 1);
  EXPECT_EQ(CostM->getNum(EVF_BuyRobNum), 2);
  EXPECT_EQ(EscortM->getEscortsLeft(), 5 - 2 + 1);
  EXPECT_EQ(EvilM->getHBNum(), 2);
  EXPECT_EQ(EvilM->getKillNum(), 12);
  EXPECT_EQ(CostM->getNum(EVF_HelpBattleNum), 1);

  // The main city's quiet list request: the player's own invasion and one to help in.
  ASSERT_TRUE(until([&] { return EvilM->evilsNum() == 2; }, 30.0, 1.0 / 32));
  EXPECT_TRUE(EvilM->ifHaveMyWar());
  ASSERT_TRUE(EvilM->getLastTimes(Player->getID()));
  EXPECT_LE(*EvilM->getLastTimes(Player->getID()), 3000);

  // The roads and a caravan of the grade on offer.
  EscortRoadOwner owner;
  EscortNetWork network(owner);
  size_t caravans = 0;
  network.sendReqGetPlayerList({{{"Type", 0}}, [&](const nlohmann::json& r) { caravans = r["PlayerLst"].size(); }});
  ASSERT_TRUE(until([&] { return caravans > 0; }, 30.0, 1.0 / 32));
  EXPECT_EQ(caravans, 20u);
  EXPECT_EQ(EscortM->getFirstGetPlayer(), 1);
  int64_t mine = 0;
  network.sendReqEscort({nlohmann::json::object(), [&](const nlohmann::json& r) { mine = r["EscorIf"]["PlayerID"].get<int64_t>(); }});
  ASSERT_TRUE(until([&] { return mine != 0; }, 30.0, 1.0 / 32));
  EXPECT_EQ(mine, Player->getID());
  EXPECT_EQ(EscortM->getEscortNum(), 3);
  EXPECT_EQ(EscortM->getEscortKind(), 3);
  EXPECT_EQ(EscortM->getCurKind(), 1);

  // The last stage sealed on the server: the invasion ends on the client.
  std::vector<std::string> seen;
  for (auto name : {EVIL_INSTANCE_UPDATA, EVIL_REMOVE, EVIL_FINISH})
    ObjNotificationM->addEventListener(
        name, [&seen, n = std::string(name)](EventData*) { seen.push_back(n); }, ListenerKey("escort_evil_road"));
  std::string out;
  ASSERT_EQ(server->ctl({"evil", "50505", "seal"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return seen.size() >= 3; }, 30.0, 1.0 / 32));
  EXPECT_EQ(seen, (std::vector<std::string>{std::string(EVIL_INSTANCE_UPDATA), std::string(EVIL_REMOVE),
                                            std::string(EVIL_FINISH)}));
  EXPECT_EQ(EvilM->evilsNum(), 1);
  EXPECT_FALSE(EvilM->ifHaveMyWar());
  for (auto name : {EVIL_INSTANCE_UPDATA, EVIL_REMOVE, EVIL_FINISH})
    ObjNotificationM->removeEventListener(name, ListenerKey("escort_evil_road"));
}

}  // namespace
}  // namespace orv::app
