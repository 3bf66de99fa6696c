// The climb tower end to end against the built server as "34567" (floor 3,
// step 1, hero 2 hurt and hero 5 fallen, one top box taken, VIP 6), one
// server for the file's roads. The router opens the tower on floor 3 with
// the hint on the area; a tap on the hint walks the hero there and brings
// the three cards of the fixed offer; the ordinary guards open the enemy
// panel without the fallen hero, whose fight button launches the saved
// climb line-up into the local battle; the won fight's box opens when the
// result screen closes and the hero climbs. On floor 4 the portal deals the
// camp, which heals the fallen hero and opens the box. Then the sweep
// passes a floor for diamonds and the reset starts again on floor 1.
// Pictures: the map
// with the hint, the three cards, the enemy panel and the box panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/battle/BDefine.h"
#include "app/battlem/ShownScreens.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/uitab/battleSettlement/UIClimbTowerSettlementController.h"
#include "app/uitab/climbTower/ClimbTowerSweepCost.h"
#include "app/uitab/climbTower/TowerBoxOpenInfo.h"
#include "app/uitab/climbTower/UIClimbTowerController.h"
#include "app/uitab/climbTower/btns/TowerBtnsController.h"
#include "app/uitab/climbTower/fight/climbTowerPlayerInfo.h"
#include "app/uitab/climbTower/tower/TowerMainController.h"
#include "app/uitab/climbTower/tower/TowerSecretSelItem.h"
#include "app/uitab/climbTower/tower/TowerSecretSelPanel.h"
#include "app/uitab/costDialongBox/climbTower/costCTowerDB.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app::tower_road {
namespace {

constexpr const char* kAccount = "34567";

class TowerRoad : public SharedServerRoad<TowerRoad> {
 public:
  // The tower's fixed offers and teams; the fights pay what the shipped
  // battle ends pay.
  static void writeFixtures(orv::test::TempDir& dir) {
    for (const char* name : {"tower.json", "towerdefenders.json", "battleend.json"})
      DevServerProcess::copyShipped(dir, name);
  }

 protected:
  TowerRoad() : SharedServerRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(takeServer());
    ASSERT_NO_FATAL_FAILURE(enterMainCity(kAccount));
  }

  UIClimbTowerController* tower() const {
    auto ui = screen(UIClimbTowerController::kName);
    return ui ? dynamic_cast<UIClimbTowerController*>(ui->getControler()) : nullptr;
  }
  TowerMainController* flow() const { return tower() ? tower()->towerMain() : nullptr; }
  TowerSecretSelPanel* panel() const {
    auto* f = flow();
    auto* p = f ? f->secretPanel() : nullptr;
    return p && !p->isClosed() ? p : nullptr;
  }
  // The hero stands still on the tower (nothing walks or waits).
  bool heroIdle() const { return flow() && !flow()->heroIsMoveing(); }
  template <class T>
  T* shownAnywhere() const {
    return director->getRunningScene() ? firstOn<T>(*director->getRunningScene()) : nullptr;
  }
  std::vector<int> cardCodes() const {
    std::vector<int> out;
    if (auto* p = panel())
      for (const auto& c : p->itemArr())
        if (c && c->isVisible()) out.push_back(c->data());
    return out;
  }
  TowerSecretSelItem* card(int code) const {
    if (auto* p = panel())
      for (const auto& c : p->itemArr())
        if (c && c->isVisible() && c->data() == code) return c.get();
    return nullptr;
  }
  // Taps the hint (on the area or on the box) once the hero stands still.
  void tapHint() {
    ASSERT_TRUE(
        until([&] { return heroIdle() && flow()->hintImg() && flow()->hintImg()->isVisible(); }, 30.0, 1.0 / 24));
    tapNode(*flow()->hintImg());
    frame();
  }
  // The floor's offer: the panel with its cards after the walk and the reply.
  std::vector<int> openOffer() {
    tapHint();
    EXPECT_TRUE(until([&] { return panel() && !cardCodes().empty() && heroIdle(); }, 30.0, 1.0 / 24))
        << "no secret-area panel";
    runFor(0.5);  // the cards have grown in
    return cardCodes();
  }
  // The box panel after the box walk and its reply; confirmed, then the
  // climb to the next floor (none on the top floor).
  void takeBox(int nextFloor, const char* shot = nullptr) {
    ASSERT_TRUE(until([&] { return flow() && flow()->boxOpenPanel() != nullptr; }, 60.0, 1.0 / 24)) << "no box panel";
    runFor(0.5);
    auto* box = flow()->boxOpenPanel();
    if (shot) {
      EXPECT_GT(shots.keep(shot, engine::Rect(330, 170, 476, 300)), 8u);
    }
    EXPECT_FALSE(box->rowTexts().empty());
    ASSERT_TRUE(box->sureBtn());
    tapNode(*box->sureBtn());
    frame();
    ASSERT_TRUE(until([&] { return heroIdle() && ClimbTowerM->getLstChlgLyr() == nextFloor; }, 60.0, 1.0 / 24))
        << "the hero did not reach floor " << nextFloor;
  }
  // A fight from the open enemy panel to the tower screen again: the
  // launch (answering the line-up's question about free places), the
  // battle at triple speed, the result screen's "Next". True when won.
  bool fightFromEnemyPanel() {
    climbTowerPlayerInfo* enemy = panel() ? panel()->playerInfo() : nullptr;
    EXPECT_TRUE(enemy && enemy->fightButton());
    if (!enemy || !enemy->fightButton()) return false;
    tapNode(*enemy->fightButton());
    runFor(0.5);
    if (auto* ask = shownAnywhere<LineupDB>(); ask && ask->sBtn()) {
      tapNode(*ask->sBtn());
      frame();
    }
    EXPECT_TRUE(until([] { return shownBattleScreen() && BattleM->session().running(); }, 60.0, 1.0 / 24))
        << "no tower battle";
    if (!shownBattleScreen()) return false;
    shownBattleScreen()->sendSpeedUp(3);
    EXPECT_TRUE(
        until([] { return shownBattleScreen() && shownBattleScreen()->result().has_value(); }, 240.0, 1.0 / 12));
    const bool won =
        shownBattleScreen() && shownBattleScreen()->result() && shownBattleScreen()->result()->first == battle::BWIN;
    std::shared_ptr<UIClimbTowerSettlementController> result;
    EXPECT_TRUE(until(
        [&] {
          result = shownSettlement<UIClimbTowerSettlementController>();
          return result && result->nextButton() && result->nextButton()->isVisible();
        },
        60.0, 1.0 / 24))
        << "no tower result screen";
    if (!result) return false;
    tapNode(*result->nextButton());
    frame();
    EXPECT_TRUE(until([] { return !shownBattleScreen(); }, 30.0, 1.0 / 24));
    return won;
  }
  ShotKeeper shots{*director, "tower-road-shots"};
};

TEST_F(TowerRoad, TheHintTheCardsAGuardsFightWithItsBoxThenThePortalToTheCamp) {
  ASSERT_TRUE(MenuM->clickClimbTower());
  ASSERT_TRUE(until([&] { return heroIdle(); }, 30.0, 1.0 / 24)) << "no tower screen";
  runFor(1.0);
  EXPECT_EQ(ClimbTowerM->getLstChlgLyr(), 3);
  EXPECT_EQ(ClimbTowerM->getLstLyrStat(), 1);
  ASSERT_TRUE(flow()->hintImg());
  EXPECT_TRUE(flow()->hintImg()->isVisible());
  EXPECT_EQ(flow()->hintAt(), TowerHintAt::Secret);
  EXPECT_GT(shots.keep("tower_map_hint.png", engine::Rect(170, 110, 795, 459)), 16u);

  // Floor 3: the offer, the guards' enemy panel without the fallen hero.
  EXPECT_EQ(openOffer(), (std::vector<int>{11, 91, 61}));
  EXPECT_EQ(ClimbTowerM->getLstLyrStat(), 2);
  EXPECT_GT(shots.keep("tower_cards.png", engine::Rect(170, 120, 810, 450)), 16u);
  ASSERT_TRUE(card(11));
  tapNode(*card(11));
  ASSERT_TRUE(until([&] { return panel() && panel()->playerInfo(); }, 30.0, 1.0 / 24)) << "no enemy panel";
  runFor(0.5);
  EXPECT_EQ(ClimbTowerM->getLstLyrStat(), 3);
  ASSERT_TRUE(panel() && panel()->playerInfo());
  const std::vector<SlotRecord>& bottom = panel()->playerInfo()->shownLineup();
  EXPECT_FALSE(bottom.empty());
  for (const SlotRecord& s : bottom) EXPECT_NE(s.HeroID, 5) << "the fallen hero stands in the bottom row";
  EXPECT_GT(shots.keep("tower_enemy.png", engine::Rect(170, 100, 800, 460)), 16u);

  // The fight through the line-up launch; a lost one is fought again from
  // the chosen card.
  bool won = fightFromEnemyPanel();
  for (int again = 0; !won && again < 2; ++again) {
    ASSERT_TRUE(until([&] { return heroIdle(); }, 30.0, 1.0 / 24));
    tapHint();
    ASSERT_TRUE(until([&] { return card(11) != nullptr; }, 30.0, 1.0 / 24));
    tapNode(*card(11));
    ASSERT_TRUE(until([&] { return panel() && panel()->playerInfo(); }, 30.0, 1.0 / 24));
    won = fightFromEnemyPanel();
  }
  ASSERT_TRUE(won) << "floor 3's guards were not beaten";
  ASSERT_NO_FATAL_FAILURE(takeBox(4, "tower_box.png"));
  EXPECT_EQ(serverPlayer(kAccount)["TowerIf"]["LstChlgLyr"], 4);

  // Floor 4: the portal deals the camp alone; the camp heals hero 5 and
  // the box opens without a tap.
  EXPECT_EQ(openOffer(), (std::vector<int>{61, 81, 71}));
  tapNode(*card(61));
  ASSERT_TRUE(until([&] { return cardCodes() == std::vector<int>{91}; }, 30.0, 1.0 / 24)) << "the portal dealt nothing";
  runFor(0.5);
  tapNode(*card(91));
  ASSERT_NO_FATAL_FAILURE(takeBox(5));
  const UnitHpMp* healed = ClimbTowerM->getHeroIfByID(5);
  ASSERT_TRUE(healed);
  EXPECT_GT(healed->CurHP, 0);
}

// From wherever the first road left the run (floor 3 when run alone).
TEST_F(TowerRoad, TheSweepPassesTheFloorForDiamondsAndTheResetStartsAgainOnFloor1) {
  ASSERT_TRUE(MenuM->clickClimbTower());
  ASSERT_TRUE(until([&] { return heroIdle(); }, 30.0, 1.0 / 24)) << "no tower screen";
  runFor(1.0);
  const int floor = ClimbTowerM->getLstChlgLyr();
  ASSERT_LE(floor, 12);
  ASSERT_LE(ClimbTowerM->getLstLyrStat(), 4);

  // The sweep asks (VIP 6 pays) and passes the floor for its price.
  const int64_t gold = Player->getGold();
  const int64_t price = ClimbTowerM->getSweepCost();
  ASSERT_GT(price, 0);
  auto* sweep = tower()->towerBtns()->buttonSweep();
  ASSERT_TRUE(sweep);
  tapNode(*sweep);
  auto* cost = shownAnywhere<ClimbTowerSweepCost>();
  ASSERT_TRUE(cost && cost->sBtn()) << "no sweep dialog";
  runFor(0.4);
  tapNode(*cost->sBtn());
  ASSERT_NO_FATAL_FAILURE(takeBox(floor + 1));
  EXPECT_EQ(Player->getGold(), gold - price);
  EXPECT_EQ(serverPlayer(kAccount)["PlayerIf"]["Gold"], gold - price);

  // The reset, after its confirmation: floor 1, the hero standing there.
  auto* restart = tower()->towerBtns()->buttonRestart();
  ASSERT_TRUE(restart);
  tapNode(*restart);
  auto* confirm = shownAnywhere<costCTowerDB>();
  ASSERT_TRUE(confirm && confirm->sBtn()) << "no reset confirmation";
  runFor(0.4);
  tapNode(*confirm->sBtn());
  ASSERT_TRUE(until([&] { return ClimbTowerM->getLstChlgLyr() == 1 && heroIdle(); }, 30.0, 1.0 / 24));
  EXPECT_EQ(ClimbTowerM->getResetNum(), 1);
  EXPECT_EQ(flow()->hintAt(), TowerHintAt::Secret);
  EXPECT_EQ(serverPlayer(kAccount)["TowerIf"]["LstChlgLyr"], 1);
}

}  // namespace
}  // namespace orv::app::tower_road
