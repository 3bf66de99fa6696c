// The level-fund panel end to end: the built client against the built server
// and its shipped fixture. A recharge made elsewhere (the control path) raises
// the player over the fund's VIP level with diamonds; the panel's buy button
// buys the fund, then its first level row and its first share box claim,
// each redrawn from the marker event, and the server keeps what was paid.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScreenLayer.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/ActivityEvents.h"
#include "app/devworld/ActivityRoadClient.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityFundKinds.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/levelFund/BoxOpenDialog.h"
#include "app/uitab/activity/content/levelFund/ContentLevelFund.h"
#include "app/uitab/activity/content/levelFund/ContentLevelFundShare.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/TopUpSucessPanel.h"
#include "app/uitab/common/UpgradePanel.h"
#include "engine/ui/Layout.h"

namespace orv::app {
namespace {

using Json = nlohmann::json;
using activityUi::fund::ContentLevelFund;

// The panel template of the activity panels' tests.
struct PanelTemplate : activity_test::ActivityPanelFixture {
  using ActivityPanelFixture::templateCopy;
};

class LevelFundRoad : public ActivityRoadClient {
 protected:
  ~LevelFundRoad() override {
    if (ObjNotificationM) ObjNotificationM->removeEventListener(ACTIVITY_MARKER_UPDATE, "level_fund_road");
  }
  // The shipped table, recharge and record, the player at team level 12.
  void enter() { ASSERT_NO_FATAL_FAILURE(enterWithActivities(12, {"recharge.json"})); }
  // The panel on a screen of its own over the city, as the activity screen
  // shows it: built from the type table, its data set, the time pushed and
  // every marker event forwarded.
  std::shared_ptr<ContentLevelFund> showPanel() {
    layer = ScreenLayer::create("levelFundRoad");
    // Over the city's own layers, as the activity screen stands.
    director->getRunningScene()->addChild(layer, 1000);
    auto root = engine::ui::Layout::create();
    root->setContentSize(screenSize());
    layer->addChild(root);
    host = std::make_shared<activity_test::PanelTestScreen>();
    uiC = UIControl::create(root, host, "levelFundRoad", "levelFundRoad", layer, true);
    activityUi::registerActivityPanels(ActivityM->classes());
    ActivityObjBase* fund = ActivityM->getDataObjByActivityType(luaDefine::ACT_Level_Fund);
    EXPECT_NE(fund, nullptr);
    auto panel = std::dynamic_pointer_cast<ContentLevelFund>(activityUi::makeActivityPanel(
        ActivityM->classes(), {uiC, PanelTemplate::templateCopy(), fund, luaDefine::ACT_Level_Fund}));
    if (!panel) return nullptr;
    panel->setPosition({218, 60});
    root->addChild(panel);
    panel->doSetCurSeconds(TimeEventM->getTimes());
    std::weak_ptr<ContentLevelFund> weak = panel;
    ObjNotificationM->addEventListener(
        ACTIVITY_MARKER_UPDATE,
        [weak](EventData* p) {
          if (auto shown = weak.lock()) shown->doUpdateMarker(p ? *p : Json::object());
        },
        "level_fund_road");
    return panel;
  }
  static std::vector<int> rowStates(const ContentLevelFund& p) {
    std::vector<int> out;
    for (const auto& r : p.itemArr()) out.push_back(r->getItemType());
    return out;
  }
  static std::vector<int> boxStates(const ContentLevelFund& p) {
    std::vector<int> out;
    if (p.shareBlock())
      for (const auto& e : p.shareBlock()->boxBar()->entries()) out.push_back(e.status);
    return out;
  }
  void press(const engine::Node& n) {
    tapNode(n);
    runFor(0.1);
  }

  ScreenLayerPtr layer;
  std::shared_ptr<activity_test::PanelTestScreen> host;
  std::shared_ptr<UIControl> uiC;
};

TEST_F(LevelFundRoad, ARechargeThenTheBuyButtonThenALevelRowAndABox) {
  ASSERT_NO_FATAL_FAILURE(enter());
  auto panel = showPanel();
  ASSERT_TRUE(panel);
  ASSERT_NE(panel->buyLayout(), nullptr);
  ASSERT_NE(panel->shareBlock(), nullptr);
  EXPECT_EQ(rowStates(*panel), (std::vector<int>{4, 4}));
  EXPECT_EQ(boxStates(*panel), (std::vector<int>{0, 0}));
  EXPECT_EQ(panel->buyNumLab()->getString(), "12");
  // Below VIP 4 the fund cannot be bought: no buy marker.
  ASSERT_LT(Player->getVipLvl(), 4);
  EXPECT_FALSE(panel->buyMarker()->isVisible());

  // A recharge made elsewhere: VIP 6 with diamonds.
  std::string out;
  ASSERT_EQ(server->ctl({"recharge", "12345"}, &out), 0) << out;
  ASSERT_TRUE(until([] { return Player->getVipLvl() >= 4 && Player->getGold() >= 1000; }, 30.0, 1.0 / 32));
  EXPECT_TRUE(panel->buyMarker()->isVisible());
  const int64_t gold = Player->getGold();

  // The recharge's notice and the VIP level-up stand over everything: the
  // player confirms both first.
  engine::Node& scene = *director->getRunningScene();
  ASSERT_TRUE(until([&] { return firstOn<TopUpSucessPanel>(scene) != nullptr; }, 30.0, 1.0 / 32));
  press(firstOn<TopUpSucessPanel>(scene)->okButton());
  ASSERT_TRUE(until([&] { return firstOn<TopUpSucessPanel>(scene) == nullptr; }, 30.0, 1.0 / 32));
  ASSERT_TRUE(until([&] { return firstOn<VipUpgradePanel>(scene) != nullptr; }, 30.0, 1.0 / 32));
  press(firstOn<VipUpgradePanel>(scene)->confirmBtn());
  ASSERT_TRUE(until([&] { return firstOn<VipUpgradePanel>(scene) == nullptr; }, 30.0, 1.0 / 32));
  press(*panel->buyBtn());
  EXPECT_TRUE(host->warnings.empty());
  EXPECT_TRUE(host->notEnough.empty());
  ASSERT_TRUE(until([&] { return !panel->buyLayout()->isVisible() && panel->buyNumLab()->getString() == "13"; }, 30.0,
                    1.0 / 32));
  EXPECT_EQ(Player->getGold(), gold - 1000);
  // Team level 12 reaches the first row (10); 13 buyers the first box (10).
  EXPECT_EQ(rowStates(*panel), (std::vector<int>{3, 4}));
  EXPECT_EQ(boxStates(*panel), (std::vector<int>{3, 4}));

  press(*panel->itemArr()[0]->btnReceived());
  ASSERT_TRUE(until([&] { return rowStates(*panel) == std::vector<int>{1, 4}; }, 30.0, 1.0 / 32));
  EXPECT_TRUE(panel->itemArr()[0]->imgReceived()->isVisible());

  const int64_t coins = Player->getCoin();
  press(*panel->shareBlock()->boxBar()->boxes()[0]);
  auto dialog = panel->shareBlock()->boxBar()->openDialog();
  ASSERT_TRUE(dialog);
  runFor(0.5);
  press(*dialog->sureBtn());
  ASSERT_TRUE(until([&] { return boxStates(*panel) == std::vector<int>{1, 4}; }, 30.0, 1.0 / 32));
  EXPECT_EQ(Player->getCoin(), coins + 10000);
  EXPECT_TRUE(host->warnings.empty());

  const Json rec = serverPlayer();
  ASSERT_TRUE(rec.is_object());
  EXPECT_EQ(rec["PlayerIf"]["Gold"], Player->getGold());
  EXPECT_EQ(rec["PlayerIf"]["Coin"], Player->getCoin());
  EXPECT_EQ(rec["ActIf"]["CBuyLFPNum"], 13);
}

}  // namespace
}  // namespace orv::app
