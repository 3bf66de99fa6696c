// The card-flip hero draw end to end: the built client against the built
// server on the altar account "45678", whose activity table runs the
// card-flip game. The router opens the screen; a start deals nine heroes face
// up and plays the deal; cards are turned until the activity's hero shows
// three times (the turns from the fourth on paid in diamonds); the result
// panel shows, one prayer is made and the soul stones collected, and a game
// is bought. The client's diamonds, bag and game counts then equal the
// server's record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/LuaDefine.h"
#include "app/host/DevOpen.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityHeroCard.h"
#include "app/models/activity/ActivityM.h"
#include "app/props/activitybaseprop.h"
#include "app/props/heroprop.h"
#include "app/uitab/altar/heroCard/UIHeroCardController.h"
#include "app/uitab/altar/heroCard/cardInfo.h"
#include "app/uitab/altar/heroCard/heroCardDialog.h"
#include "app/uitab/altar/heroCard/heroCardResult.h"

namespace orv::app {
namespace {

using altar::UIHeroCardController;

class HeroCardRoad : public DevServerClient {
 protected:
  ~HeroCardRoad() override {
    if (ScenesM)
      for (const std::string& name : ScenesM->realNamesOf(UIHeroCardController::kName)) ScenesM->destroyCCSUI(name);
  }

  void enter() { ASSERT_NO_FATAL_FAILURE(enterWithShippedActivities("45678")); }
  // The tester's shortcut --dev-open heroCard: the router's screen, as the
  // city's activity cell opens it.
  void open() {
    std::string error;
    const auto request = parseDevOpen("heroCard", error);
    ASSERT_TRUE(request) << error;
    EXPECT_FALSE(parseDevOpen("heroCard:1", error)) << "the entry takes no argument";
    ASSERT_TRUE(runDevOpen(*request));
    ASSERT_TRUE(until([] { return !ScenesM->realNamesOf(UIHeroCardController::kName).empty(); }, 10.0, 1.0 / 32));
    ui = screen(UIHeroCardController::kName);
    ASSERT_TRUE(ui);
    ctl = altar::heroCardScreenOf(ui.get()).get();
    ASSERT_NE(ctl, nullptr);
    ASSERT_NE(ctl->CardInfo(), nullptr);
    ASSERT_NE(ctl->actObj(), nullptr);
    runFor(1.0);
  }

  // The server's record of the game (the progress row's ActCond).
  static nlohmann::json gameIn(const nlohmann::json& rec) {
    for (const nlohmann::json& r : rec["ActIf"]["ActInfo"]["ActLst"])
      if (r.value("ActType", 0) == luaDefine::ACT_Extract_Hero) return r.value("ActCond", nlohmann::json::object());
    return nlohmann::json::object();
  }
  static int shardOf(int64_t hero) {
    const props::HeroRow* row = props::heroprop().getProp(static_cast<int>(hero));
    return row && row->ClipItemID > 0 ? row->ClipItemID : 30000 + static_cast<int>(hero);
  }

  UIControlPtr ui;
  UIHeroCardController* ctl = nullptr;
};

TEST_F(HeroCardRoad, AGameFoundPrayedAndCollectedLeavesTheRecordsEqualToTheServers) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_NO_FATAL_FAILURE(open());
  altar::cardInfo& grid = *ctl->CardInfo();
  ActivityObjHeroCard* obj = ctl->actObj();
  const auto hero = obj->getActHeroID();
  ASSERT_TRUE(hero);
  const int shard = shardOf(*hero);
  const int64_t gamesLeft = obj->getLeftOpenNum();
  ASSERT_GT(gamesLeft, 0);
  const int64_t stonesBefore = BagM->getNumById(shard);

  // The start deals nine heroes face up, the activity's three times, and
  // plays the deal before the cards take touches.
  tapNode(*grid.startBtn());
  ASSERT_TRUE(until([&] { return grid.deal().has_value(); }, 10.0, 1.0 / 32));
  int shown = 0;
  std::vector<int64_t> dealt;
  for (int k = 1; k <= 9; ++k) {
    ASSERT_TRUE(grid.card(k).heroId()) << "card " << k;
    dealt.push_back(*grid.card(k).heroId());
    if (*grid.card(k).heroId() == *hero) ++shown;
  }
  EXPECT_EQ(shown, 3);
  EXPECT_TRUE(grid.dealing());
  runFor(altar::cardInfo::kDealtAt - 0.3);
  EXPECT_TRUE(grid.dealing()) << "the deal runs its 7.9 s";
  runFor(0.8);
  ASSERT_FALSE(grid.dealing());
  EXPECT_EQ(obj->getLeftOpenNum(), gamesLeft - 1);

  // The other heroes' cards first, then the hero's: the game ends on the
  // ninth turn only if the client's cards stand where the server dealt them.
  // Each turn costs what the table asks of its count (diamonds from the
  // fourth), and the client's diamonds follow the server's.
  std::vector<int> order;
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 1; k <= 9; ++k)
      if ((*grid.card(k).heroId() == *hero) == (pass == 1)) order.push_back(k);
  int turned = 0;
  int64_t paid = 0;
  for (int k : order) {
    ASSERT_FALSE(obj->getIsEnd()) << "ended after " << turned << " turns";
    const int64_t gold = Player->getGold();
    const int64_t price = props::activitybaseprop().extractHCCostGold(turned + 1);
    tapNode(grid.card(k));
    ASSERT_TRUE(until([&] { return grid.card(k).getIsOpen(); }, 10.0, 1.0 / 32)) << "card " << k;
    ++turned;
    runFor(0.6);
    EXPECT_EQ(Player->getGold(), gold - price) << "turn " << turned;
    paid += price;
  }
  EXPECT_EQ(turned, 9);
  EXPECT_GT(paid, 0) << "the turns from the fourth on cost diamonds";
  EXPECT_EQ(Player->getGold(), serverPlayer("45678")["PlayerIf"].value("Gold", int64_t(-1)));
  ASSERT_TRUE(obj->getIsEnd());
  EXPECT_EQ(props::activitybaseprop().extractHCCostGold(3), 0) << "the first three turns are free";

  // The result panel shows; one prayer, then the stones are collected.
  cardFlip::heroCardResult* result = ctl->cardResult();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(until([&] { return result->isVisible(); }, 10.0, 1.0 / 32));
  runFor(1.0);
  const int64_t beforePray = Player->getGold();
  tapNode(*result->prayBtn());
  ASSERT_TRUE(until([&] { return Player->getGold() < beforePray; }, 10.0, 1.0 / 32));
  runFor(1.0);
  nlohmann::json rec = serverPlayer("45678");
  EXPECT_EQ(Player->getGold(), rec["PlayerIf"].value("Gold", int64_t(-1)));
  EXPECT_EQ(obj->getPrayCount(), gameIn(rec).value("PrayNum", int64_t(-1)));
  const int64_t prayed = obj->getPrayCount();

  tapNode(*result->receiveBtn());
  ASSERT_TRUE(until([&] { return !result->isVisible(); }, 10.0, 1.0 / 32));
  runFor(1.0);
  rec = serverPlayer("45678");
  const nlohmann::json game = gameIn(rec);
  EXPECT_EQ(Player->getGold(), rec["PlayerIf"].value("Gold", int64_t(-1)));
  EXPECT_EQ(BagM->getNumById(shard), heldIn(rec, shard));
  for (int64_t h : dealt) {  // a turned card of another hero may have given one of its stones
    const int other = shardOf(h);
    EXPECT_EQ(BagM->getNumById(other), heldIn(rec, other)) << "goods " << other;
  }
  EXPECT_GT(BagM->getNumById(shard), stonesBefore) << "prayers " << prayed;
  EXPECT_EQ(game.value("IniHCNum", int64_t(-1)), 0);
  EXPECT_EQ(obj->getIniHCNum(), 0);
  EXPECT_EQ(obj->getCurOpenNum(), game.value("CurOpenNum", int64_t(-1)));
  EXPECT_EQ(obj->getExOHCNum(), game.value("ExOHCNum", int64_t(0)));
  EXPECT_EQ(obj->getCurBuyOHCNum(), game.value("CurBuyOHCNum", int64_t(0)));
  EXPECT_EQ(obj->getPrayCount(), 0);
  EXPECT_TRUE(grid.startBtn()->isVisible()) << "the grid is back at the start";

  // A game bought through the games-left strip: its price taken, the counts
  // and the games left as the server has them.
  const int64_t left = obj->getLeftOpenNum();
  const int64_t beforeBuy = Player->getGold();
  tapNode(*ctl->add_Panel());
  ASSERT_TRUE(
      until([&] { return firstOn<altar::heroCardDialog>(*director->getRunningScene()) != nullptr; }, 5.0, 1.0 / 32));
  altar::heroCardDialog* dialog = firstOn<altar::heroCardDialog>(*director->getRunningScene());
  EXPECT_EQ(dialog->price(), props::activitybaseprop().buyOHCNumCostGold(1));
  runFor(0.5);
  tapNode(*dialog->sBtn());
  ASSERT_TRUE(until([&] { return obj->getCurBuyOHCNum() == 1; }, 10.0, 1.0 / 32));
  runFor(0.5);
  rec = serverPlayer("45678");
  const nlohmann::json bought = gameIn(rec);
  EXPECT_EQ(Player->getGold(), beforeBuy - props::activitybaseprop().buyOHCNumCostGold(1));
  EXPECT_EQ(Player->getGold(), rec["PlayerIf"].value("Gold", int64_t(-1)));
  EXPECT_EQ(obj->getCurBuyOHCNum(), bought.value("CurBuyOHCNum", int64_t(-1)));
  EXPECT_EQ(obj->getExOHCNum(), bought.value("ExOHCNum", int64_t(-1)));
  EXPECT_EQ(obj->getLeftOpenNum(), left + 1);
}

}  // namespace
}  // namespace orv::app
