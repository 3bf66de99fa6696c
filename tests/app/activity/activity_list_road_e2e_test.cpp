// The activity list and its panels end to end: the built client against the
// built server on the shipped activity table and record of account "12345"
// at team level 5. The resource bar opens the normal tab; each tab lists its
// kinds; the level goal's claim and a VIP bag's purchase turn their rows to
// the stamp and take their red dots; the activity that ends 90 s after the
// server's start leaves the list and the first row is selected; the summon
// counter's button asks the router for the altar.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/devworld/ActivityRoadClient.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/activity/ActivityContentMain.h"
#include "app/uitab/activity/UIActivityController.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"
#include "app/uitab/activity/content/spend/ContentSpend.h"
#include "app/uitab/activity/content/spend/ContentSpendItem.h"
#include "app/uitab/activity/content/spend/ContentSpendLeiJi.h"
#include "app/uitab/activity/content/vipBag/ContentVipBag.h"
#include "app/uitab/activity/content/vipBag/ContentVipBagItem.h"
#include "app/uitab/activity/menu/ActivityMenuItem.h"
#include "app/uitab/activity/menu/ActivityMenuMain.h"
#include "app/uitab/common/TopUpSucessPanel.h"
#include "app/uitab/common/UpgradePanel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

using activityUi::ActivityMenuItem;
using activityUi::UIActivityController;

class ActivityListRoad : public ActivityRoadClient {
 protected:
  ~ActivityListRoad() override { closeScreens(); }

  // The recharge fixture serves the control path's recharge.
  void enter() { ASSERT_NO_FATAL_FAILURE(enterWithActivities(5, {"recharge.json"})); }

  // The resource bar's activity button: the normal tab.
  void openFromBar() {
    shown = openActivityFromBar(ui);
    ASSERT_NE(shown, nullptr);
    runFor(0.6);  // the list's hints are armed
  }
  // The tab the online gift's recharge cell (and a tester's --dev-open) opens.
  void openTab(const char* tab) {
    closeScreens();
    ASSERT_TRUE(MenuM->clickSignIn(nullptr, tab));
    ASSERT_NO_FATAL_FAILURE(takeOpenScreen());
    ASSERT_EQ(shown->showActType(), tab);
  }
  void takeOpenScreen() {
    ASSERT_TRUE(until([] { return !ScenesM->realNamesOf(UIActivityController::kName).empty(); }, 10.0, 1.0 / 32));
    ui = ScenesM->screenOf(ScenesM->realNamesOf(UIActivityController::kName).back());
    ASSERT_TRUE(ui);
    shown = dynamic_cast<UIActivityController*>(ui->getControler());
    ASSERT_NE(shown, nullptr);
    runFor(0.6);  // the list's hints are armed
  }
  void closeScreens() {
    if (!ScenesM) return;
    for (const std::string& name : ScenesM->realNamesOf(UIActivityController::kName)) ScenesM->destroyCCSUI(name);
    ui.reset();
    shown = nullptr;
  }
  std::vector<int64_t> listed() const { return shown->menu()->listedTypes(); }
  bool lists(int64_t type) const {
    const std::vector<int64_t> l = listed();
    return std::find(l.begin(), l.end(), type) != l.end();
  }
  // Selects the row of `type` as its tap does; the panel it put up.
  template <class P>
  P* select(int64_t type) {
    ActivityMenuItem* row = shown->menu()->getItemByActType(type);
    EXPECT_NE(row, nullptr) << type;
    if (!row) return nullptr;
    shown->menu()->onItemClick(*row);
    runFor(0.2);
    EXPECT_EQ(shown->selectedMenuItem(), row);
    auto* panel = dynamic_cast<P*>(shown->contentMain()->getCurContent());
    EXPECT_NE(panel, nullptr) << type;
    return panel;
  }
  static std::vector<int> rowStates(const activityUi::ActivityContentTemplateOne& panel) {
    std::vector<int> out;
    for (const auto& row : panel.itemArr()) out.push_back(row->getItemType());
    return out;
  }
  void press(const engine::Node& n) {
    tapNode(n);
    runFor(0.1);
  }
  // A recharge made elsewhere (VIP 6 and 6000 diamonds): its notice and the
  // VIP level-up stand over everything, and the player confirms both.
  void rechargeToVip6() {
    std::string out;
    ASSERT_EQ(server->ctl({"recharge", "12345"}, &out), 0) << out;
    ASSERT_TRUE(until([] { return Player->getVipLvl() >= 6 && Player->getGold() >= 6000; }, 30.0, 1.0 / 32));
    engine::Node& scene = *director->getRunningScene();
    ASSERT_TRUE(until([&] { return firstOn<TopUpSucessPanel>(scene) != nullptr; }, 30.0, 1.0 / 32));
    press(firstOn<TopUpSucessPanel>(scene)->okButton());
    ASSERT_TRUE(until([&] { return firstOn<TopUpSucessPanel>(scene) == nullptr; }, 30.0, 1.0 / 32));
    ASSERT_TRUE(until([&] { return firstOn<VipUpgradePanel>(scene) != nullptr; }, 30.0, 1.0 / 32));
    press(firstOn<VipUpgradePanel>(scene)->confirmBtn());
    ASSERT_TRUE(until([&] { return firstOn<VipUpgradePanel>(scene) == nullptr; }, 30.0, 1.0 / 32));
  }

  UIControlPtr ui;
  UIActivityController* shown = nullptr;  // the open activity screen
};

TEST_F(ActivityListRoad, EachTabListsItsKindsWithTheFixturesProgress) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_NO_FATAL_FAILURE(openFromBar());
  ASSERT_EQ(shown->showActType(), UIActivityController::kTabNormal);
  // Sign-in, the spending and the three counters, moon night, recharge back,
  // the VIP levels and bags; the arena shop's discount of three hours ahead
  // last, about to start under its overlay.
  for (int64_t t : {19, 5, 7, 37, 38, 39, 20, 26, 3, 45}) EXPECT_TRUE(lists(t)) << t;
  for (int64_t t : {4, 27, 28, 29, 30, 31, 32, 33, 34, 60}) EXPECT_FALSE(lists(t)) << t;
  ASSERT_EQ(listed().back(), 15);
  ActivityMenuItem* soon = shown->menu()->getItemByActType(15);
  ASSERT_NE(soon, nullptr);
  EXPECT_EQ(soon->stateText(), getLangTxt("即将开始"));
  EXPECT_TRUE(soon->overlayShown());
  EXPECT_EQ(shown->menu()->getItemByActType(37)->stateText(), getLangTxt("永久"));
  EXPECT_EQ(shown->menu()->getItemByActType(5)->stateText(), getLangTxt("进行中"));
  // The first row is selected and shows its panel.
  ASSERT_NE(shown->selectedMenuItem(), nullptr);
  EXPECT_EQ(shown->selectedMenuItem()->getActType(), listed().front());

  // 320 diamonds spent: the 200 row is claimable, the 500 one counts 320.
  auto* spend = select<activityUi::ContentSpend>(luaDefine::ACT_SpendGold);
  ASSERT_NE(spend, nullptr);
  EXPECT_EQ(rowStates(*spend), (std::vector<int>{3, 4, 4}));
  ASSERT_NE(spend->spendRow(1), nullptr);
  EXPECT_NE(spend->spendRow(1)->titleText().find("320/500"), std::string::npos) << spend->spendRow(1)->titleText();

  ASSERT_NO_FATAL_FAILURE(openTab(UIActivityController::kTabReward));
  EXPECT_EQ(listed(), (std::vector<int64_t>{27, 28, 29, 30, 31, 32, 33}));

  ASSERT_NO_FATAL_FAILURE(openTab(UIActivityController::kTabRecharge));
  for (int64_t t : {4, 60}) EXPECT_TRUE(lists(t)) << t;
  for (int64_t t : {5, 28, 45, 50}) EXPECT_FALSE(lists(t)) << t;
  // 250 recharged against 100, 300 and 500.
  auto* gold = select<activityUi::ActivityContentTemplateOne>(luaDefine::ACT_RcGold);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(rowStates(*gold), (std::vector<int>{3, 4, 4}));
  // Two single recharges made: two of the five rows claimable.
  auto* single = select<activityUi::ActivityContentTemplateOne>(luaDefine::ACT_Specify_Recharge);
  ASSERT_NE(single, nullptr);
  const std::vector<int> states = rowStates(*single);
  ASSERT_EQ(states.size(), 5u);
  EXPECT_EQ(std::count(states.begin(), states.end(), 3), 2);
}

TEST_F(ActivityListRoad, TheLevelGoalAndAVipBagTurnToTheirStampsOnTheReplies) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_NO_FATAL_FAILURE(openTab(UIActivityController::kTabReward));
  auto* goal = select<activityUi::ActivityContentTemplateOne>(luaDefine::ACT_PlayerLvl_Risen);
  ASSERT_NE(goal, nullptr);
  ActivityMenuItem* goalRow = shown->menu()->getItemByActType(luaDefine::ACT_PlayerLvl_Risen);
  ASSERT_TRUE(goalRow->markerShown());
  // Level 5 of 5 and of 15.
  ASSERT_EQ(rowStates(*goal), (std::vector<int>{3, 4}));
  const int64_t coins = Player->getCoin();
  press(*goal->itemArr()[0]->btnReceived());
  ASSERT_TRUE(until([&] { return goal->itemArr()[0]->getItemType() == 1; }, 30.0, 1.0 / 32));
  EXPECT_TRUE(goal->itemArr()[0]->imgReceived()->isVisible());
  EXPECT_EQ(Player->getCoin(), coins + 5000);
  EXPECT_FALSE(goalRow->markerShown());
  EXPECT_EQ(serverPlayer()["PlayerIf"]["Coin"], Player->getCoin());

  ASSERT_NO_FATAL_FAILURE(openTab(UIActivityController::kTabNormal));
  ASSERT_NO_FATAL_FAILURE(rechargeToVip6());
  auto* bags = select<activityUi::ContentVipBag>(luaDefine::ACT_VIP_Bag);
  ASSERT_NE(bags, nullptr);
  ASSERT_GE(bags->rowCount(), 2u);
  // The first bag was bought before; the second is within VIP 6 and the diamonds.
  EXPECT_EQ(bags->bagRow(0)->getItemType(), 1);
  ASSERT_EQ(bags->bagRow(1)->getItemType(), 3);
  const int64_t diamonds = Player->getGold();
  press(*bags->bagRow(1)->btnReceived());
  ASSERT_TRUE(until([&] { return bags->bagRow(1)->getItemType() == 1; }, 30.0, 1.0 / 32));
  EXPECT_TRUE(bags->bagRow(1)->imgReceived()->isVisible());
  EXPECT_LT(Player->getGold(), diamonds);
  EXPECT_EQ(serverPlayer()["PlayerIf"]["Gold"], Player->getGold());
  EXPECT_EQ(serverPlayer()["VipIf"]["VipBagLst"], (nlohmann::json::array({1, 2})));
}

// The recharge-back notice ends 90 s after the server's start: selected, its
// row leaves once the time passes and the first row's panel takes its place.
TEST_F(ActivityListRoad, TheActivityEndingWhileSelectedLeavesAndTheFirstRowShows) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_NO_FATAL_FAILURE(openTab(UIActivityController::kTabNormal));
  ASSERT_NE(select<activityUi::ActivityContentBase>(luaDefine::ACT_RECHARGE_BACK), nullptr);
  const size_t before = listed().size();
  // The server's clock steps past the end; the client takes the time from
  // its next answer, and the list checks its rows once a second.
  std::string out;
  ASSERT_EQ(server->ctl({"clock", "+90s"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return !lists(luaDefine::ACT_RECHARGE_BACK); }, 60.0, 0.25));
  EXPECT_EQ(listed().size(), before - 1);
  ASSERT_NE(shown->selectedMenuItem(), nullptr);
  EXPECT_EQ(shown->selectedMenuItem(), shown->menu()->items().front().get());
  ASSERT_NE(shown->contentMain()->getCurContent(), nullptr);
  EXPECT_EQ(shown->contentMain()->getCurContent()->activityType(), listed().front());
}

// The summon counter's "召唤祭坛" asks the router for the altar: it opens over
// the activity screen, or, in a build without the altar, the router says so.
TEST_F(ActivityListRoad, TheSummonCountersButtonAsksForTheAltar) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_NO_FATAL_FAILURE(openTab(UIActivityController::kTabNormal));
  auto* counter = select<activityUi::ContentSpendLeiJi>(luaDefine::ACT_LeiJiGoldCallNum);
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(counter->jumpBtn(), nullptr);
  std::string title;
  for (const auto& child : counter->jumpBtn()->getChildren())
    if (auto* text = dynamic_cast<engine::ui::Text*>(child.get())) title = text->getString();
  EXPECT_EQ(title, getLangTxt("召唤祭坛"));
  test::LogCapture log;
  press(*counter->jumpBtn());
  EXPECT_TRUE(!ScenesM->realNamesOf("uiAltar").empty() || log.contains("altar screen is not part of this build"));
  EXPECT_FALSE(ScenesM->realNamesOf(UIActivityController::kName).empty());  // the list stays below
}

}  // namespace
}  // namespace orv::app
