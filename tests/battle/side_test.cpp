// Battle sides: results and stars, the endless mode, the first tutorial
// instance, summons and formation indexes of late comers, and talents.
#include "UnitBattle.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

struct Sides : test::UnitBattle {
  void line(int heroes, int monsters) {
    for (int i = 1; i <= heroes; ++i)
      setup.side1.HeroIf.push_back(test::unitRecord(i, i, 1000, BPos{100.0 + 10 * i, 30.0 + 40 * i}));
    for (int i = 1; i <= monsters; ++i)
      setup.side2.HeroIf.push_back(test::unitRecord(10000 + i, i, 1000, BPos{1000.0 - 10 * i, 30.0 + 40 * i}));
  }
};

TEST_F(Sides, StarsCountTheLostUnitsOfTheSide) {
  struct Case {
    int lost, ret, stars;
  };
  for (const Case& c : {Case{0, BWIN, 3}, Case{1, BWIN, 2}, Case{2, BWIN, 1}}) {
    setup.side1.HeroIf.clear();
    setup.side2.HeroIf.clear();
    line(3, 1);
    ASSERT_TRUE(enter());
    for (int i = 1; i <= c.lost; ++i) mine(i).attr().decHP(5000);
    // Summons and wave monsters do not change the count.
    battle.player1()->callerBirth(mine(3), test::unitRecord(2, 0), BPos{200, 100}, 0, 0)->attr().decHP(5000);
    EXPECT_EQ(battle.player1()->getBattleRet(), (std::pair<int, int>{c.ret, c.stars})) << c.lost;
  }
}

TEST_F(Sides, TheEndlessModeCountsKillsAndItsMonsterSideNeverFalls) {
  setup.entry.unlimitMonsterFlag = true;
  line(1, 0);
  for (int i = 1; i <= 50; ++i)
    setup.side2.HeroIf.push_back(test::unitRecord(10001, i, 10, BPos{900.0, 10.0 + 5 * (i % 50)}));
  struct Case {
    int kills, ret, stars;
  };
  for (const Case& c : {Case{9, BLOSE, 0}, Case{10, BWIN, 1}, Case{29, BWIN, 1}, Case{30, BWIN, 2}, Case{50, BWIN, 3}}) {
    ASSERT_TRUE(enter());
    for (int i = 1; i <= c.kills; ++i) theirs(i).attr().decHP(100);
    EXPECT_EQ(battle.player1()->getBattleRet(), (std::pair<int, int>{c.ret, c.stars})) << c.kills;
  }
  EXPECT_FALSE(battle.player2()->ckDead());
}

TEST_F(Sides, TheFirstInstanceIsWonWhateverHappensAndSummonsKeepASideStanding) {
  setup.params.insID = {1, 1};
  line(1, 1);
  ASSERT_TRUE(enter());
  mine(1).attr().decHP(5000);
  frames(3);
  ASSERT_TRUE(battle.exitResult());
  EXPECT_EQ(battle.exitResult()->ret, BWIN);
  EXPECT_EQ(battle.exitResult()->star, 0);

  setup.params.insID = {101, 1};
  ASSERT_TRUE(enter());
  // A summon still standing after its side's last unit fell.
  theirs(1).attr().decHP(5000);
  battle.player2()->callerBirth(theirs(1), test::unitRecord(10001, 0), BPos{800, 100}, 0, 0);
  EXPECT_FALSE(battle.player2()->ckDead());
  EXPECT_EQ(battle.player2()->getAliveHeroNum(), 0);
}

TEST_F(Sides, LateComersTakeTheNextFreeIndex) {
  line(1, 2);
  setup.side2.HeroIf[1].FmtIdx = 11;
  ASSERT_TRUE(enter());
  EXPECT_EQ(battle.player2()->birthFmtIdx(), 11);
  // A unit added at 12 does not move the side's count; a wave monster born
  // next skips the index in use.
  battle.player2()->addHero(test::unitRecord(10009, 12, 1000, BPos{700, 50}));
  BHero* born = battle.player2()->monsterBirth(test::unitRecord(10003, 0), BPos{1200, 150}, 0, 11);
  EXPECT_EQ(born->getFIdx(), 13);
  EXPECT_EQ(sink.of(MSGID_monster_birth_NTF).back()["HData"]["FmtIdx"], 13);
  // A summon takes the next index without a test.
  EXPECT_EQ(battle.player2()->callerBirth(*born, test::unitRecord(10004, 0), BPos{900, 100}, 0, 0)->getFIdx(), 14);
}

TEST_F(Sides, ATutorialEndsTheBattleWhenItIsDoneAndNeverAfterTheBattleIsGone) {
  line(1, 1);
  setup.entry.guide.HaveGuide = true;
  std::vector<int> events;
  std::function<void()> finish;
  ctx().hooks.guide.battleOver = [&](int event, std::function<void()> done) {
    events.push_back(event);
    if (event == BattleGuideEvent_BattleWin) finish = std::move(done);
    return event == BattleGuideEvent_BattleWin;
  };
  ASSERT_TRUE(enter());
  theirs(1).attr().decHP(5000);
  frames(5);
  EXPECT_EQ(events, std::vector<int>{BattleGuideEvent_BattleWin});
  EXPECT_TRUE(ctx().guide().OverFlag);
  EXPECT_TRUE(battle.running());  // the tutorial holds the end
  ASSERT_TRUE(finish);
  finish();
  EXPECT_FALSE(battle.running());
  EXPECT_EQ(battle.exitResult()->ret, BWIN);

  // A finish kept past its battle does nothing to the next one.
  ASSERT_TRUE(enter());
  theirs(1).attr().decHP(5000);
  frames(3);
  events.clear();
  std::function<void()> stale = finish;
  ASSERT_TRUE(enter());
  stale();
  EXPECT_TRUE(battle.running());
}

TEST_F(Sides, TalentsApplyAtJoinBeforeHalosAndToSummons) {
  setup.side1.TltSklBag = {{58, 1}, {111, 2}, {0, 3}, {77, 1}};
  line(1, 1);
  orv::test::LogCapture log;
  ASSERT_TRUE(enter());
  EXPECT_TRUE(log.contains("talent id 77 has no row: dropped"));
  ASSERT_EQ(battle.player1()->talents().size(), 2u);
  // 58 at level 1 on 1000 HP: + 800, then 2.5 % of 1800.
  EXPECT_EQ(mine(1).attr().getMaxHP(), 1845);
  // 111 raises the starting energy without giving any at join.
  EXPECT_EQ(mine(1).attr().getAttr(Attr_DecMP), 30);
  EXPECT_EQ(mine(1).attr().getCurMP(), 0);
  EXPECT_EQ(mine(1).attr().getAttr(Attr_DecHurt), 100);
  // It comes with the first engagement.
  frames(3);
  EXPECT_EQ(mine(1).attr().getCurMP(), 30);
  // A summon born mid-battle gets the talents too.
  BHero* summon = battle.player1()->callerBirth(mine(1), test::unitRecord(3, 0), BPos{200, 100}, 0, 0);
  EXPECT_EQ(summon->attr().getMaxHP(), 1845);
  // Level 0 adds nothing.
  setup.side1.TltSklBag = {{58, 0}};
  ASSERT_TRUE(enter());
  EXPECT_EQ(mine(1).attr().getMaxHP(), 1000);
}

}  // namespace
}  // namespace orv::app::battle
