// The drop boxes of a campaign fight against the built server: the start
// answer's drop list reaches the battle, the boxes jump out of the dying
// monsters on the battle screen and the fight hands all of them out.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/login/DevServerClient.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNew.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/uiBattle/UIBBurst.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "engine/armature/Armature.h"
#include "app/props/instanceitemprop.h"
#include "app/battlem/ShownScreens.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::campaign_boxes {
namespace {

class CampaignBoxes : public DevServerClient {
 protected:
  void SetUp() override {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/battleend.json");
    ASSERT_TRUE(text);
    serverDir.write("fixtures/battleend.json", *text);
    server = std::make_unique<DevServerProcess>(serverDir);
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
    auto names = ScenesM->realNamesOf(Menu::kMainCityName);
    ASSERT_FALSE(names.empty());
    city = ScenesM->screenOf(names.back());
    ASSERT_TRUE(city);
  }
  std::shared_ptr<UIBattleController> battleScreen() const { return shownBattleScreen(); }
  // Whether a box flies on the battlefield now.
  bool boxShown() const {
    auto s = battleScreen();
    auto* field = s && s->uiWidget() ? s->uiWidget()->seekByName("Panel_Move") : nullptr;
    if (!field) return false;
    for (const auto& c : field->getChildren())
      if (auto* a = dynamic_cast<engine::Armature*>(c.get()); a && a->getArmatureName() == UIBBurst::kBoxAnim)
        return true;
    return false;
  }

  UIControlPtr city;
};

TEST_F(CampaignBoxes, TheStartAnswersDropsBecomeBoxesOverTheMonstersDeaths) {
  runFor(1.0);
  PromptPanel::close();
  auto ui = openBattleReady({1, 1, 0}, city->getLayer());
  ASSERT_TRUE(ui);
  runFor(1.0);
  auto* ready = dynamic_cast<UIBattleReadyControllerNew*>(ui->getControler());
  ASSERT_NE(ready, nullptr);
  // The fixture's four heroes fill the campaign's places: the fight starts at once.
  ready->doFight();
  ASSERT_TRUE(until([&] { return battleScreen() != nullptr; }, 30.0, 1.0 / 24));
  for (const auto& c : city->getLayer()->getChildren()) EXPECT_EQ(dynamic_cast<LineupDB*>(c.get()), nullptr);
  // The drop list came with the start answer, rolled on the stage's drops.
  const nlohmann::json drops = BattleM->params.encItemData;
  const auto* row = props::instanceitemprop().getProp(1, 1);
  ASSERT_NE(row, nullptr);
  int boxes = 0;
  for (const auto& d : drops) {
    boxes += d["Num"].get<int>();
    EXPECT_TRUE(std::any_of(row->drops.begin(), row->drops.end(), [&](const auto& r) { return d["ID"] == r.ID; })) << d;
  }
  ASSERT_GT(boxes, 0);
  bool sawBox = false;
  int handedOut = 0;
  ASSERT_TRUE(until(
      [&] {
        sawBox = sawBox || boxShown();
        if (auto burst = uibGlobals().UIBBURSTB.lock()) handedOut = burst->getHaveBurstNum();
        return battleScreen() && battleScreen()->result();
      },
      240.0, 1.0 / 24));
  ASSERT_EQ(battleScreen()->result()->first, battle::BWIN);
  EXPECT_TRUE(sawBox);
  EXPECT_EQ(handedOut, boxes);
}

}  // namespace
}  // namespace orv::app::campaign_boxes
