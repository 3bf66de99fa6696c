// The activity panels end to end: the built client against the built server
// and its shipped activity fixture. The resource bar opens the activity
// screen; a list entry is selected as a tap selects it and its panel's own
// button is tapped; the screen forwards the reply's marker event, the panel
// redraws, and the server's record agrees with what the client shows.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/LuaDefine.h"
#include "app/devworld/ActivityRoadClient.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/VitM.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/uitab/activity/ActivityContentMain.h"
#include "app/uitab/activity/UIActivityController.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "app/uitab/activity/content/claimList/ContentPlayerLvl.h"
#include "app/uitab/activity/content/exchange/ContentExchange.h"
#include "app/uitab/activity/content/exchange/ContentExchangeItem.h"
#include "app/uitab/activity/content/exchange/ContentExchangeVit.h"
#include "app/uitab/activity/content/exchange/ContentExchangeVitItem.h"
#include "app/uitab/activity/content/lotto/ContentLotto.h"
#include "app/uitab/activity/content/lotto/labelItem.h"
#include "app/uitab/activity/menu/ActivityMenuItem.h"
#include "app/uitab/activity/menu/ActivityMenuMain.h"
#include "engine/ui/Widget.h"

namespace orv::app {
namespace {

using Json = nlohmann::json;
using activityUi::UIActivityController;

class ActivityPanelsRoad : public ActivityRoadClient {
 protected:
  // The shipped table and record, the player at team level 5 (the level
  // rows 1 claimed, 2 claimable, 3 not yet), the screen open.
  void enter() {
    ASSERT_NO_FATAL_FAILURE(enterWithActivities(5));
    ASSERT_NO_FATAL_FAILURE(openScreen());
  }
  // The resource bar's activity button, as the player taps it.
  void openScreen() {
    shown = openActivityFromBar(ui);
    ASSERT_NE(shown, nullptr);
    runFor(0.5);
  }
  // Selects the entry of `type` as its tap does; the panel it put up.
  template <class P>
  P* select(int64_t type) {
    activityUi::ActivityMenuItem* entry = shown->menu()->getItemByActType(type);
    EXPECT_NE(entry, nullptr) << type;
    if (!entry) return nullptr;
    shown->menu()->onItemClick(*entry);
    runFor(0.2);
    EXPECT_EQ(shown->selectedMenuItem(), entry);
    auto* panel = dynamic_cast<P*>(shown->contentMain()->getCurContent());
    EXPECT_NE(panel, nullptr) << type;
    return panel;
  }
  void press(const engine::Node& n) {
    tapNode(n);
    runFor(0.1);
  }
  ~ActivityPanelsRoad() override {
    if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
  }
  static const Json* serverProgress(const Json& rec, int64_t type) {
    for (const Json& r : rec["ActIf"]["ActInfo"]["ActLst"])
      if (r.value("ActType", int64_t(0)) == type) return &r;
    return nullptr;
  }
  static int64_t serverCount(const Json& rec, int64_t type, int64_t idx) {
    int64_t n = 0;
    if (const Json* prog = serverProgress(rec, type))
      for (const Json& e : prog->value("IdxLst", Json::array()))
        if (e.value("Idx", int64_t(0)) == idx) n += e.value("Num", int64_t(0));
    return n;
  }
  static int64_t heldIn(const Json& rec, int64_t goodsId) {
    for (const Json& e : rec["BagIf"]["GoodsLst"])
      if (e.value("ID", int64_t(0)) == goodsId) return e.value("Num", int64_t(0));
    return 0;
  }

  UIControlPtr ui;
  UIActivityController* shown = nullptr;  // the open activity screen
};

TEST_F(ActivityPanelsRoad, ATeamLevelRowsButtonPaysAndTurnsToItsStamp) {
  ASSERT_NO_FATAL_FAILURE(enter());
  auto* panel = select<activityUi::ContentPlayerLvl>(luaDefine::ACT_PlayerLvl);
  ASSERT_NE(panel, nullptr);
  ASSERT_GE(panel->rowCount(), 3u);
  // Level 5: the first row claimed, the second (level 5) claimable, the third (10) not.
  const auto& rows = panel->itemArr();
  ASSERT_EQ(rows[1]->getItemType(), 3);
  EXPECT_EQ(rows[0]->getItemType(), 1);
  EXPECT_EQ(rows[2]->getItemType(), 4);
  const int64_t coins = Player->getCoin(), books = BagM->getNumById(12001);
  press(*rows[1]->btnReceived());
  ASSERT_TRUE(until([&] { return rows[1]->getItemType() == 1; }, 30.0, 1.0 / 32));
  EXPECT_TRUE(rows[1]->imgReceived()->isVisible());
  EXPECT_EQ(rows[2]->getItemType(), 4);
  EXPECT_EQ(Player->getCoin(), coins + 10000);
  EXPECT_EQ(BagM->getNumById(12001), books + 2);

  const Json rec = serverPlayer();
  ASSERT_TRUE(rec.is_object());
  EXPECT_EQ(serverCount(rec, luaDefine::ACT_PlayerLvl, 2), 1);
  EXPECT_EQ(serverCount(rec, luaDefine::ACT_PlayerLvl, 3), 0);
  EXPECT_EQ(rec["PlayerIf"]["Coin"], Player->getCoin());
  EXPECT_EQ(heldIn(rec, 12001), BagM->getNumById(12001));
}

// Row 1 takes two of 20001 (the player holds four) for 3000 coins, five times.
TEST_F(ActivityPanelsRoad, AnExchangeRowsButtonTradesTheMaterial) {
  ASSERT_NO_FATAL_FAILURE(enter());
  auto* panel = select<activityUi::ContentExchange>(luaDefine::ACT_Exchange_Mooncake);
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->exchangeRows().empty());
  activityUi::ContentExchangeItem& row = *panel->exchangeRows()[0];
  ASSERT_EQ(row.propIdx(), 1);
  ASSERT_EQ(row.leftCount(), 5);
  ASSERT_EQ(BagM->getNumById(20001), 4);
  const int64_t coins = Player->getCoin();
  const std::string countBefore = row.countLab()->getString();
  press(*row.exchangeBtn());
  ASSERT_TRUE(until([&] { return row.leftCount() == 4; }, 30.0, 1.0 / 32));
  EXPECT_NE(row.countLab()->getString(), countBefore);
  EXPECT_EQ(BagM->getNumById(20001), 2);
  EXPECT_EQ(Player->getCoin(), coins + 3000);

  const Json rec = serverPlayer();
  ASSERT_TRUE(rec.is_object());
  EXPECT_EQ(serverCount(rec, luaDefine::ACT_Exchange_Mooncake, 1), 1);
  EXPECT_EQ(heldIn(rec, 20001), 2);
  EXPECT_EQ(rec["PlayerIf"]["Coin"], Player->getCoin());
}

// The first option: 6 stamina and 3000 coins for goods 16001, five a day.
TEST_F(ActivityPanelsRoad, AStaminaExchangeCountsTheDayOnBothSides) {
  ASSERT_NO_FATAL_FAILURE(enter());
  auto* panel = select<activityUi::ContentExchangeVit>(luaDefine::ACT_Vit_ExChange);
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->vitRows().empty());
  activityUi::ContentExchangeVitItem& row = *panel->vitRows()[0];
  ASSERT_EQ(row.getType(), 1);
  ASSERT_EQ(row.getExchangeState(), "");
  auto* vit = dynamic_cast<ActivityObjExchangeVit*>(ActivityM->getDataObjByActivityType(luaDefine::ACT_Vit_ExChange));
  ASSERT_NE(vit, nullptr);
  ASSERT_EQ(vit->getTodayExchangeNums(1), 0);
  const int64_t stamina = Player->getVitM()->getVit(), coins = Player->getCoin();
  const int64_t goods = BagM->getNumById(16001);
  press(*row.btnReceived());
  ASSERT_TRUE(until([&] { return vit->getTodayExchangeNums(1) == 1; }, 30.0, 1.0 / 32));
  EXPECT_EQ(Player->getVitM()->getVit(), stamina - 6);
  EXPECT_EQ(Player->getCoin(), coins - 3000);
  EXPECT_EQ(BagM->getNumById(16001), goods + 1);
  EXPECT_TRUE(shown->menu()->getItemByActType(luaDefine::ACT_Vit_ExChange));

  const Json rec = serverPlayer();
  ASSERT_TRUE(rec.is_object());
  const Json* prog = serverProgress(rec, luaDefine::ACT_Vit_ExChange);
  ASSERT_NE(prog, nullptr);
  int64_t made = -1;
  for (const Json& e : (*prog)["ActCond"].value("ExVitLst", Json::array()))
    if (e.value("Type", int64_t(0)) == 1) made = e.value("Num", int64_t(-1));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(rec["PlayerIf"]["Coin"], Player->getCoin());
}

// The first draw costs 10 diamonds and wins its guarantee of 30, up to twice it.
TEST_F(ActivityPanelsRoad, TheLottosDrawSpinsToTheWinAndListsIt) {
  ASSERT_NO_FATAL_FAILURE(enter());
  auto* panel = select<activityUi::ContentLotto>(luaDefine::ACT_Lotto);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isLottoBtnEnabled());
  const size_t linesBefore = panel->winLines().size();
  const int64_t gold = Player->getGold();
  press(*panel->lottoBtn());
  ASSERT_TRUE(until([&] { return panel->isSpinning(); }, 30.0, 1.0 / 32));
  EXPECT_EQ(Player->getGold(), gold - 10);
  const int64_t won = panel->amountWon();
  EXPECT_GE(won, 30);
  EXPECT_LE(won, 60);
  ASSERT_TRUE(until([&] { return !panel->isSpinning(); }, 30.0, 0.025));
  for (size_t i = 0; i < panel->reels().size(); ++i)
    EXPECT_EQ(panel->reels()[i]->shownDigit(), panel->resultDigits()[i]) << i;
  EXPECT_EQ(Player->getGold(), gold - 10 + won);
  ASSERT_EQ(panel->winLines().size(), linesBefore + 1);
  EXPECT_NE(panel->winLines().front()->text().find(std::to_string(won)), std::string::npos);

  const Json rec = serverPlayer();
  ASSERT_TRUE(rec.is_object());
  EXPECT_EQ(rec["PlayerIf"]["Gold"], Player->getGold());
  EXPECT_EQ(serverCount(rec, luaDefine::ACT_Lotto, 1), 1);
}

}  // namespace
}  // namespace orv::app
