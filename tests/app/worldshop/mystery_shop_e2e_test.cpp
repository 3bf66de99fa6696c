// The mystery shop end to end: the built client against the built server
// as the side-mode account. The merchant of the entry is present, guarded
// by another player, and counts down; a pushed guard record makes the player
// the guard, and a guard change through the control path then tells who
// guards now and that the guard's discount is gone; the guard query answers
// with the server's guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/privateShop/PriShopReplies.h"
#include "app/models/privateShop/priShopM.h"
#include "platform/FileSystem.h"

namespace orv::app {
namespace {

using ShopRoad = DevServerClient;

TEST_F(ShopRoad, TheMerchantOfTheEntryCountsDownAndAGuardChangeReachesTheModel) {
  server = std::make_unique<DevServerProcess>(serverDir);
  server->waitReady();
  ASSERT_NO_FATAL_FAILURE(enterMainCity("50505"));
  ASSERT_TRUE(screenGlobals().MaincityUIC.lock());
  ASSERT_TRUE(priShopM->isOpen());
  EXPECT_EQ(priShopM->isSelf(), false);
  EXPECT_EQ(priShopM->getPlayer()->getNickName(), "棘村");
  EXPECT_EQ(priShopM->getPlayer()->getUnionName(), "灰橡盟");
  ASSERT_TRUE(priShopM->getPlayerFmt());
  EXPECT_EQ(priShopM->getPlayerFmt()->size(), 4u);
  const int64_t first = priShopM->getLastStayTimes();
  EXPECT_GT(first, 1700);
  EXPECT_LE(first, 1800);
  EXPECT_EQ(priShopM->getItmeInfo().size(), 12u);
  EXPECT_EQ(chipShopM->getItmeInfo().size(), 8u);
  EXPECT_EQ(chipShopM->getRefreshCount(), 0);
  ASSERT_TRUE(until([&] { return priShopM->getLastStayTimes() < first; }, 10.0, 1.0 / 32));

  std::vector<std::string> seen;
  for (auto name : {PRIVATE_SHOP_CWATCH, PRIVATE_SHOP_AVG_REFRE})
    ObjNotificationM->addEventListener(
        name, [&seen, name](EventData*) { seen.emplace_back(name); }, "shop_road");
  std::string out;
  // The player guards (a record pushed to the client alone).
  const nlohmann::json self = {{"GdPlayerIf",
                                {{"PublicIf", {{"GdPID", Player->getID()}, {"MShopIdx", 5}, {"GdTime", 3600}}},
                                 {"BaseIf", {{"Nickname", "石板"}, {"Lvl", 50}}}}}};
  ASSERT_EQ(server->ctl({"push", "50505", "msgid_P_CHGGDPLAYER_NTF", self.dump()}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return priShopM->isSelf() == true; }, 10.0, 1.0 / 32));
  seen.clear();
  ASSERT_EQ(server->ctl({"shop", "50505", "guard", "白鸦"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return seen.size() == 2; }, 10.0, 1.0 / 32));
  EXPECT_EQ(seen, (std::vector<std::string>{std::string(PRIVATE_SHOP_CWATCH), std::string(PRIVATE_SHOP_AVG_REFRE)}));
  EXPECT_EQ(priShopM->isSelf(), false);
  EXPECT_EQ(priShopM->getPlayer()->getNickName(), "白鸦");
  EXPECT_EQ(priShopM->getLastID(), Player->getID());

  // The foreground's guard query installs the server's guard again.
  seen.clear();
  ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT);
  ASSERT_TRUE(until([&] { return !seen.empty(); }, 10.0, 1.0 / 32));
  EXPECT_EQ(priShopM->getPlayer()->getNickName(), "白鸦");
  EXPECT_EQ(priShopM->getLastID(), priShopM->getPlayer()->getPlayerID());
}

}  // namespace
}  // namespace orv::app
