// Two result roads end to end against the built server: a climb-tower fight
// that runs out of time reports nothing and opens the tower screen with its
// time-out title and note, whose "Next" closes the battle with
// BATTLE_SUCCESS; a stored arena replay downloaded from the server plays to
// its end and opens the replay screen naming both players, whose "Next"
// closes it without an event.
#include <gtest/gtest.h>

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/BDefine.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/common/LangM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/uitab/battleSettlement/UIReplaySettlementController.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/battlem/ShownScreens.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::tower_replay_road {
namespace {

// Drives a real client against a real server process and records the battle events it posts, so a
// test can check both the screen that opens and the events that closing it causes.
class TowerReplayRoad : public DevServerClient {
 protected:
  TowerReplayRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  // The stored replay is copied in before the server process is created, so the server has it from
  // its start. The listeners are added only after the city is entered, so nothing posted during
  // login reaches the counts.
  void SetUp() override {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/blogs/1001_2_345_blog");
    ASSERT_TRUE(text);
    serverDir.write("fixtures/blogs/1001_2_345_blog", *text);
    server = std::make_unique<DevServerProcess>(serverDir);
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
    for (auto e : {BATTLE_SUCCESS, BATTLE_FAILURE, TOWER_BATTLE_RESULT})
      ObjNotificationM->addEventListener(
          e, [this, e] { posted.emplace_back(e); }, "tower_replay_road");
  }
  // Null once no battle screen is shown, which is how both tests recognise that "Next" has closed
  // the battle.
  std::shared_ptr<UIBattleController> battleScreen() const { return shownBattleScreen(); }
  // One screen name can stand for several open screens, so each real name is tried and the first
  // controller of the wanted type is returned. Null means none is open, so the same call serves to
  // wait for a screen and to prove it gone.
  template <class Screen>
  std::shared_ptr<Screen> result(const char* name) const {
    for (const auto& n : ScenesM->realNamesOf(name))
      if (auto ui = ScenesM->screenOf(n))
        if (auto c = std::dynamic_pointer_cast<Screen>(ui->controllerPtr())) return c;
    return nullptr;
  }
  void tapNext(engine::ui::Widget* next) {
    tapNode(*next);
  }
  int count(std::string_view e) const { return static_cast<int>(std::count(posted.begin(), posted.end(), e)); }

  // Events in order of arrival. The views own no text, so only event names that outlive the
  // fixture may be stored.
  std::vector<std::string_view> posted;
  ShotKeeper shots{*director, "tower-replay-road-shots"};
};

TEST_F(TowerReplayRoad, ATowerFightThatRunsOutOfTimeEndsOnTheTowerScreen) {
  ASSERT_FALSE(FmtM->getNormal().allEmpty());
  LineUp fight = FmtM->getNormal();
  FmtM->setFight(fight);
  auto mine = FmtM->getBattleData();
  ASSERT_TRUE(mine);
  // A wall that neither falls nor strikes: the fight runs to its limit.
  battle::SideBattleData enemy;
  battle::UnitBattleData wall;
  wall.ID = 10001;
  wall.MonsterID = 10001;
  wall.Lvl = 1;
  wall.FmtIdx = 1;
  wall.BIdx = 1;
  // With 1e12 health the wall outlasts any damage the team can deal, which leaves the time limit
  // as the only ending.
  wall.Attr2.HP = 1e12;
  wall.Attr2.MvSpeed = 100;
  wall.Attr2.AtkSpeed = 100;
  enemy.HeroIf.push_back(wall);
  battle::BattleParams p;
  p.PvpType = EPVP_PVEIns;
  // The tower's stage id marks this otherwise ordinary PVE fight as a tower fight.
  p.insID = {TOWER_INS_ID, 0};
  BattleM->battle(*mine, enemy, p);
  ASSERT_TRUE(until([&] { return battleScreen() && BattleM->session().running(); }, 30.0, 1.0 / 24));
  battleScreen()->sendSpeedUp(3);
  // The limit is 240 here against 30 for the other waits, because the whole fight has to run out,
  // even sped up.
  ASSERT_TRUE(until([&] { return battleScreen()->result().has_value(); }, 240.0, 1.0 / 12));
  EXPECT_EQ(battleScreen()->result()->first, battle::BLOSE_TIMEOUT);
  // The battle has its result before the settlement screen is up, so the screen needs a wait of
  // its own.
  ASSERT_TRUE(until([&] { return result<UIClimbTowerSettlementController>("uiBattleSettlement") != nullptr; }, 30.0,
                    1.0 / 24));
  auto c = result<UIClimbTowerSettlementController>("uiBattleSettlement");
  EXPECT_EQ(count(TOWER_BATTLE_RESULT), 1);
  ASSERT_TRUE(until([&] { return c->nextButton()->isVisible(); }, 30.0, 1.0 / 24));
  EXPECT_TRUE(dynamic_cast<TimeoutEffectUI*>(c->titleEffect()));
  ASSERT_EQ(c->noteTexts().size(), 1u);
  // The phrase says that the battle timed out, neither side lost anything and the player should
  // regroup. It is searched for, not compared whole, so the note may hold more text around it.
  EXPECT_NE(c->noteTexts()[0].find(getLangTxt("本次战斗超时，双方无损失，请重新整备战斗")), std::string::npos);
  EXPECT_FALSE(c->heroPanels().empty());
  runFor(0.5);
  EXPECT_GT(shots.keep("tower_timeout.png", {400, 150, 600, 340}), 4u);
  // The time-out is the client's own record: the heroes' state as the fight left them.
  ASSERT_TRUE(ClimbTowerM->getBattleOverData());
  EXPECT_EQ(ClimbTowerM->getBattleOverData()->ret, battle::BLOSE_TIMEOUT);
  EXPECT_TRUE(ClimbTowerM->getBattleOverData()->myHeroHPMPInfo);
  tapNext(c->nextButton());
  ASSERT_TRUE(until([&] { return !battleScreen(); }, 30.0, 1.0 / 24));
  // Counted only after the battle screen has gone, by which time the closing event must have been
  // posted.
  EXPECT_EQ(count(BATTLE_SUCCESS), 1);
  EXPECT_EQ(count(BATTLE_FAILURE), 0);
  EXPECT_FALSE(result<UIClimbTowerSettlementController>("uiBattleSettlement"));
}

TEST_F(TowerReplayRoad, AStoredReplayEndsOnTheReplayScreenNamingBothPlayers) {
  // 1001 and 345 are the first and last numbers in the name of the replay file SetUp copies, so
  // the call and the file must change together.
  BattleM->playLog(1001, 345, EPVP_Arean);
  ASSERT_TRUE(until([&] { return battleScreen() && battleScreen()->replayPlaying(); }, 30.0, 1.0 / 32));
  ASSERT_TRUE(until([&] { return battleScreen()->result().has_value(); }, 120.0, 1.0 / 24));
  ASSERT_TRUE(until([&] { return result<UIReplaySettlementController>("Ladder") != nullptr; }, 30.0, 1.0 / 24));
  auto c = result<UIReplaySettlementController>("Ladder");
  ASSERT_TRUE(until([&] { return c->sentence() != nullptr && c->nextButton()->isVisible(); }, 30.0, 1.0 / 24));
  EXPECT_EQ(c->nickname1(), BattleM->nickname1);
  EXPECT_EQ(c->nickname2(), BattleM->nickname2);
  // The expected word follows the outcome the screen reports, so the test holds for a won or a
  // lost replay.
  const bool won = battle::isWin(static_cast<int>(c->bRet().value_or(0)));
  // With the names Talbot and Linden and a win this reads "Talbot 挑战 Linden 胜利", that is, Talbot
  // challenges Linden, victory. The spaces around 挑战 belong to the text that is looked up.
  EXPECT_EQ(c->sentence()->text(),
            c->nickname1() + getLangTxt(" 挑战 ") + c->nickname2() + " " + getLangTxt(won ? "胜利" : "失败"));
  EXPECT_TRUE(c->replayButton());
  runFor(0.5);
  EXPECT_GT(shots.keep("replay.png", {400, 150, 600, 340}), 4u);
  tapNext(c->nextButton());
  ASSERT_TRUE(until([&] { return !battleScreen(); }, 30.0, 1.0 / 24));
  // Covers all three events registered in SetUp: unlike the tower fight, a replay must not report
  // an outcome.
  EXPECT_TRUE(posted.empty());
}

}  // namespace
}  // namespace orv::app::tower_replay_road
