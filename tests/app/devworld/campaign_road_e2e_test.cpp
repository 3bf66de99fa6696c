// A campaign fight end to end against the built server: the main city opens
// the pre-battle screen of an instance (as the chapter map would), its fight
// button asks about the free places and then for the fight (1101), the battle plays on
// the battle screen to its end, the report (1103) goes out, its answer opens
// the victory screen, and its "Next" closes the battle with BATTLE_SUCCESS,
// the main city on top again.
#include <gtest/gtest.h>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/events/BattleEvents.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNew.h"
#include "app/uitab/battleSettlement/UIChapterSettlementController.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/battlem/ShownScreens.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::campaign_road {
namespace {

class CampaignRoad : public DevServerClient {
 protected:
  CampaignRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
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
    ObjNotificationM->addEventListener(
        BATTLE_SUCCESS, [this] { ++successes; }, "campaign_road");
  }
  std::shared_ptr<UIBattleController> battleScreen() const { return shownBattleScreen(); }
  std::shared_ptr<UIChapterSettlementController> resultScreen() const { return shownSettlement<UIChapterSettlementController>(); }
  bool readyOpen() const { return !ScenesM->realNamesOf(UIBattleReadyControllerNew::kName).empty(); }

  UIControlPtr city;
  int successes = 0;
  ShotKeeper shots{*director, "campaign-road-shots"};
};

TEST_F(CampaignRoad, ThePreBattleScreenFightsTheInstanceAndTheReportsAnswerEndsTheBattle) {
  // The enter-game line-up of four reached the client; two of them stay,
  // so that the fight has free places to ask about.
  const LineUp saved = FmtM->getNormal();
  int placed = 0;
  for (int k = 1; k <= kLineUpSlots; ++k) placed += saved.slot(k).empty() ? 0 : 1;
  EXPECT_EQ(placed, 4);
  LineUp two;
  two.set(1, saved.slot(1));
  two.set(2, saved.slot(2));
  FmtM->setNormal(two);
  // The world has no activity table; the prompt of its refusal, standing
  // above everything, goes first.
  runFor(1.0);
  PromptPanel::close();
  auto ui = openBattleReady({1, 1, 0}, city->getLayer());
  ASSERT_TRUE(ui);
  runFor(1.0);
  auto* s = dynamic_cast<UIBattleReadyControllerNew*>(ui->getControler());
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->enemyIcons().empty());
  EXPECT_EQ(s->selfRow()->icons().size(), 2u);
  EXPECT_GT(shots.keep("battle_ready_1_1.png", engine::Rect(24, 14, 800, 600)), 20u);

  // Two heroes where more are allowed: the launcher asks first, and its OK fights.
  s->doFight();
  runFor(0.5);
  LineupDB* ask = nullptr;
  for (const auto& c : city->getLayer()->getChildren())
    if (auto* d = dynamic_cast<LineupDB*>(c.get())) ask = d;
  ASSERT_NE(ask, nullptr);
  EXPECT_GT(shots.keep("battle_ready_not_full.png", engine::Rect(300, 150, 536, 340)), 8u);
  tapNode(*(ask->sBtn()));
  ASSERT_TRUE(until([&] { return battleScreen() != nullptr; }, 30.0, 1.0 / 24));
  EXPECT_FALSE(readyOpen());
  EXPECT_EQ(BattleM->params.insID, (battle::InsKey{1, 1}));
  ASSERT_TRUE(until([&] { return battleScreen() && battleScreen()->result(); }, 240.0, 1.0 / 24));
  // The answer opens the victory screen over the battle; its "Next" leaves both.
  ASSERT_TRUE(until([&] { return resultScreen() && resultScreen()->nextButton()->isVisible(); }, 60.0, 1.0 / 24));
  EXPECT_EQ(successes, 0);
  engine::ui::Widget* next = resultScreen()->nextButton();
  tapNode(*next);
  ASSERT_TRUE(until([&] { return !battleScreen(); }, 60.0, 1.0 / 24));
  EXPECT_FALSE(resultScreen());
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(city->getParent());
}

}  // namespace
}  // namespace orv::app::campaign_road
