// Two accounts in turn in one client against the development server: the
// first plays (its arena hall and ranking open, which fill the arena and the
// rank models), returns to the login screen, and the second logs in on the
// same models. Between the two every model holds nothing of the first, and
// the second sees only what its own record and its own screens give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/RelaM.h"
#include "app/models/SectionModel.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/altar/AltarM.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/blackShop/BlackShopM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/cost/CostM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/evil/EvilM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/instance/InsM.h"
#include "app/models/mine/MineM.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/rank/RankM.h"
#include "app/models/sign/SignM.h"
#include "app/models/talentM.h"
#include "app/models/task/TaskM.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/models/union/UnionM.h"
#include "app/models/vip/VipM.h"
#include "app/uitab/arena/arenaRankScreen.h"
#include "app/uitab/ladder/UILadderController.h"

namespace orv::app {
namespace {

constexpr double kFrame = 1.0 / 32;

class TwoAccounts : public DevServerClient {
 protected:
  TwoAccounts() {
    server = std::make_unique<DevServerProcess>(serverDir);
    server->waitReady();
  }

  // What a server record of a player holds: its bag's goods and its heroes.
  static std::map<int, int64_t> serverBag(const nlohmann::json& rec) {
    std::map<int, int64_t> out;
    for (const nlohmann::json& e : rec["BagIf"]["GoodsLst"])
      if (e.value("Num", int64_t(0)) > 0) out[e.value("ID", 0)] = e.value("Num", int64_t(0));
    return out;
  }
  static std::vector<int> serverHeroes(const nlohmann::json& rec) {
    std::vector<int> ids;
    for (const nlohmann::json& h : rec["HeroLst"]["HeroIf"]) ids.push_back(h.value("ID", 0));
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  static std::vector<int> ownHeroes() {
    std::vector<int> ids = HeroM->getIDs();
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(TwoAccounts, TheSecondFindsNothingOfTheFirstInAnyModel) {
  // The first account plays: its arena hall and its ranking.
  ASSERT_NO_FATAL_FAILURE(enterMainCity("23456", "pw"));
  const int64_t first = Player->getID();
  ASSERT_GT(first, 0);
  auto ui = MenuM->clickPvpHall(2);
  ASSERT_TRUE(ui);
  auto hall = std::dynamic_pointer_cast<UILadderController>(ui->controllerPtr());
  ASSERT_TRUE(hall);
  ASSERT_TRUE(until([&] { return hall->tabsActive(); }, 30.0, kFrame)) << "no opening reply";
  hall->chooseTab(2);
  ASSERT_TRUE(hall->rankScreen());
  ASSERT_TRUE(until([&] { return !hall->rankScreen()->ranklst().empty(); }, 30.0, kFrame));
  ASSERT_TRUE(RankM->arenaInfoAsWritten().rank) << "the first account is on the arena board";
  ASSERT_FALSE(arenaM->getChlgerLst().empty());
  ASSERT_GT(HeroM->getHeroNum(), 0);
  ASSERT_FALSE(BagM->counts().empty());
  hall.reset();
  ui.reset();

  // Back to the login screen (the player's own logout).
  MenuM->returnLogin(true);
  runFor(1.0);
  EXPECT_EQ(Player->getID(), 0);
  EXPECT_EQ(Player->getData(), nullptr);
  EXPECT_EQ(HeroM->getHeroNum(), 0);
  EXPECT_TRUE(HeroM->getIDs().empty());
  EXPECT_TRUE(BagM->counts().empty());
  EXPECT_FALSE(FmtM->hasRecord(FMT_NORMAL_INS));
  EXPECT_EQ(talentM->getData(), nullptr);
  EXPECT_TRUE(arenaM->getChlgerLst().empty());
  EXPECT_EQ(RankM->arenaInfoAsWritten(), RankArenaInfo{});
  EXPECT_EQ(RankM->getWorldboss(), RankWorldbossInfo{});
  EXPECT_EQ(RankM->getSkyRank(), RankSkyInfo{});
  EXPECT_EQ(RelaM->equipCount(1, 1, 1), 0);
  for (SectionModel* m : std::initializer_list<SectionModel*>{
           &*InsM, &*TaskM, &*CostM, &*mineM, &*altarM, &*arenaM, &*ClimbTowerM, &*priShopM, &*EscortM, &*signM,
           &*ActivityM, &*EvilM, &*OnlineBagM, &*vipM, &*friendM, &*BlackShopM, &*UnionM, &*UnionGoodM})
    EXPECT_FALSE(m->section()) << m->name();

  // The second account logs in on the same models.
  ASSERT_NO_FATAL_FAILURE(logInOnTheLoginScreen("12346", "pw2"));
  const nlohmann::json second = serverPlayer("12346");
  ASSERT_TRUE(second.is_object());
  EXPECT_NE(Player->getID(), first);
  EXPECT_EQ(Player->getID(), second["PlayerIf"].value("ID", int64_t(0)));
  EXPECT_EQ(ownHeroes(), serverHeroes(second));
  EXPECT_EQ(BagM->counts(), serverBag(second));
  // Its ranking has not opened: the first account's arena entry is not its own.
  EXPECT_EQ(RankM->arenaInfoAsWritten(), RankArenaInfo{});
  EXPECT_TRUE(arenaM->getChlgerLst().empty());
}

}  // namespace
}  // namespace orv::app
