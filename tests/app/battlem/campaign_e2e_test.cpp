// A campaign battle in the started client: entered through BattleM.battle,
// the battle screen behind the loading overlay, driven only by battle-band
// requests the screen sends through NetworkM->sendBattleMsg, to its result
// and stars; and a battle that runs out of time ended by the screen.
#include "BattleFixture.h"

#include "app/ScenesM.h"
#include "app/battle/wave/MonsterBattleData.h"

namespace orv::app::battlem_test {
namespace {

class CampaignE2E : public BattleFixture {
 protected:
  // These tests read the notifications the battle screen handled.
  UIBattleController::KeepNotices keepNotices;
  CampaignE2E() { useSkirmishSkillRows(); }
  bool saw(int id) const {
    for (const auto& s : screen()->seen())
      if (s.msgId == id) return true;
    return false;
  }
};

TEST_F(CampaignE2E, ACampaignBattleRunsFromTheManagerToItsResultAndStars) {
  auto monsters = instance::getBattleData(1, 1);
  ASSERT_TRUE(monsters);
  BattleM->battle(mySide({1, 2, 3}), *monsters, paramsOf(EPVP_PVEIns, {1, 1}));
  EXPECT_TRUE(Player->inBattle);
  EXPECT_EQ(screenGlobals().BATTLEUIC.lock(), screen());
  load();
  ASSERT_TRUE(BattleM->session().running());
  // The screen registered a handler for every notification, and the client
  // handed each to the session and to the screen's replay map.
  EXPECT_TRUE(BattleM->session().commands().hasHandler(MSGID_exit_battle_NTF));
  EXPECT_TRUE(screen()->mapHandlers4Replay.count(MSGID_monster_birth_NTF));

  screen()->sendSpeedUp(3);
  EXPECT_TRUE(saw(MSGID_speedup_ACK));  // answered before the send returned
  screen()->sendMove(1, 500, 150);
  EXPECT_TRUE(saw(MSGID_move_ACK));
  fight(120);
  ASSERT_TRUE(screen()->result());
  EXPECT_EQ(screen()->result()->first, BWIN);
  EXPECT_EQ(screen()->result()->second, 3);
  EXPECT_EQ(BattleM->session().exitResult()->ret, BWIN);
  EXPECT_FALSE(BattleM->session().running());
  EXPECT_TRUE(saw(MSGID_change_hp_NTF) || saw(MSGID_behurt_NTF));
  // The campaign keeps no log.
  EXPECT_TRUE(BattleM->session().battleLog().wholeLog().find("[1]=") == std::string::npos);

  // Closing the screen ends the player's battle.
  const auto names = ScenesM->realNamesOf(BattleManager::kBattleScreenName);
  ASSERT_EQ(names.size(), 1u);
  ScenesM->destroyCCSUI(names[0]);
  pump();
  EXPECT_FALSE(Player->inBattle);
  EXPECT_TRUE(screenGlobals().BATTLEUIC.expired());
}

TEST_F(CampaignE2E, TheScreenEndsABattleThatRunsOutOfTimeWithNoStars) {
  // Instance (1, 0) allows 120 s; a monster that neither dies nor kills.
  SideBattleData enemy;
  UnitBattleData wall = monster(10001, 1, 1e12);
  wall.Attr2.PAttack = 0;
  enemy.HeroIf.push_back(wall);
  BattleM->battle(mySide({1}), enemy, paramsOf(EPVP_PVEData, {1, 0}));
  load();
  ASSERT_TRUE(BattleM->session().running());
  screen()->sendSpeedUp(3);
  fight(38);
  EXPECT_FALSE(screen()->result());
  EXPECT_GT(screen()->timeLeft(), 0);
  fight(10);
  ASSERT_TRUE(screen()->result());
  EXPECT_EQ(screen()->result()->first, BLOSE_TIMEOUT);
  EXPECT_EQ(screen()->result()->second, 0);
  EXPECT_NEAR(BattleM->session().getBTime(), 120, 0.5);
}

}  // namespace
}  // namespace orv::app::battlem_test
