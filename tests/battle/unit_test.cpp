// Battle units: the state machine, walking in, orders, death, revival and
// the end a DieFailFlag unit brings; seeking by hate.
#include "UnitBattle.h"
#include "app/battle/pos/BFmtCfg.h"

namespace orv::app::battle {
namespace {

struct Units : test::UnitBattle {
  // State notices of side 1's unit in slot 1.
  int stateNotes(std::string_view state) const {
    int n = 0;
    for (const MsgData& m : sink.of(MSGID_change_state_NTF))
      n += m["PID"] == 1001 && m["ID"] == 1 && m["State"] == std::string(state);
    return n;
  }
};

TEST_F(Units, TheMachineReportsItsStatesAndDropsSelfTransitions) {
  setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
  setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
  ASSERT_TRUE(enter());
  BHero& u = mine(1);
  // Nothing is reported before the first update; then birth, and once
  // more than its birth time (0) has passed, trace.
  EXPECT_TRUE(sink.of(MSGID_change_state_NTF).empty());
  frames(1);
  EXPECT_EQ(stateNotes(STATE_birth), 1);
  EXPECT_EQ(u.getCurFsmStateName(), STATE_birth);
  frames(1);
  EXPECT_EQ(u.getCurFsmStateName(), STATE_trace);

  // An event the state does not list changes nothing.
  const std::size_t notes = sink.of(MSGID_change_state_NTF).size();
  u.dealEvent(EVENT_reachPoint);
  u.dealEvent(EVENT_aliveTimeOut);
  EXPECT_EQ(sink.of(MSGID_change_state_NTF).size(), notes);
  // A second move order only replaces the end point.
  u.forceAttack(kNoUnit, BPos{500, 100}, false);
  EXPECT_EQ(u.getCurFsmStateName(), STATE_move);
  const std::size_t moving = sink.of(MSGID_change_state_NTF).size();
  u.forceAttack(kNoUnit, BPos{520, 120}, false);
  EXPECT_EQ(sink.of(MSGID_change_state_NTF).size(), moving);
  // The target's death in trace re-enters trace, with a notice.
  u.dealEvent(EVENT_reachPoint);
  const int traces = stateNotes(STATE_trace);
  u.dealEvent(EVENT_targetDie);
  EXPECT_EQ(stateNotes(STATE_trace), traces + 1);
}

TEST_F(Units, SlotsWalkInAndLateComersWait) {
  setup.side1.HeroIf.push_back(test::unitRecord(1, 4));
  setup.side2.HeroIf.push_back(test::unitRecord(10001, 4));
  ASSERT_TRUE(enter());
  EXPECT_EQ(mine(4).getPos(), BFmtCfg::getPosByFmtIdx(-4));
  EXPECT_EQ(theirs(4).getPos(), BFmtCfg::getPosByFmtIdx(-14));
  frames(2);
  EXPECT_EQ(mine(4).getCurFsmStateName(), STATE_move);
  bool reached = false, enemyReached = false;
  for (int i = 0; i < 80; ++i) {
    frames(1);
    reached |= mine(4).getPos() == BFmtCfg::getPosByFmtIdx(7);
    enemyReached |= theirs(4).getPos() == BFmtCfg::getPosByFmtIdx(17);
  }
  EXPECT_TRUE(reached);
  EXPECT_TRUE(enemyReached);

  // A summon waits at least 2 s, then seeks without walking in.
  BHero& summon = *battle.player1()->callerBirth(mine(4), test::unitRecord(1, 0), BPos{1500, 100}, 0, 0);
  EXPECT_EQ(summon.getPos(), (BPos{1140, 100}));
  EXPECT_TRUE(summon.isCaller());
  const double born = time();
  while (summon.getCurFsmStateName() != STATE_trace && time() < born + 5) frames(1);
  EXPECT_GT(time() - born, 2.0);
  EXPECT_LT(time() - born, 2.2);

  // A wave monster spends one update halted before it walks in.
  BHero& wave = *battle.player2()->monsterBirth(test::unitRecord(10002, 0), BPos{1250, 150}, 0, 11);
  frames(2);
  EXPECT_EQ(wave.getCurFsmStateName(), STATE_birth);
  EXPECT_TRUE(wave.stopRunFlag());
  frames(1);
  EXPECT_FALSE(wave.stopRunFlag());
  EXPECT_EQ(wave.getCurFsmStateName(), STATE_move);
}

TEST_F(Units, OrdersAreRefusedByTheFirstReasonThatHolds) {
  setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
  setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
  ASSERT_TRUE(enter());
  BHero& u = mine(1);
  // In birth no order is taken.
  EXPECT_EQ(u.cannotCrl(), (std::pair<bool, int>{true, BERR_connotState}));
  frames(2);
  struct Case {
    int status;
    int code;
  };
  for (const Case& c : {Case{26, BERR_sheep}, Case{4, BERR_becharm}, Case{2, BERR_betaunt}}) {
    BBuff* b = u.buff().addStatus(std::nullopt, c.status, 10, std::nullopt, std::nullopt, {}, 1);
    ASSERT_TRUE(b) << c.status;
    EXPECT_EQ(u.cannotCrl(), (std::pair<bool, int>{true, c.code})) << c.status;
    EXPECT_EQ(u.forceAttack(kNoUnit, BPos{400, 100}, false), (std::pair<bool, int>{false, c.code})) << c.status;
    b->removeSelf();
  }
  EXPECT_EQ(u.cannotCrl(), (std::pair<bool, int>{false, 0}));
  EXPECT_EQ(u.forceAttack(theirs(1).handle(), std::nullopt, false), (std::pair<bool, int>{true, 0}));
  EXPECT_EQ(u.getCurFsmStateName(), STATE_forcea);
  EXPECT_EQ(u.getTarget(), theirs(1).handle());
}

TEST_F(Units, AReviveHolderWaitsUntargetableAndRetriesThenDiesForGood) {
  setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
  setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{400, 150}));
  ASSERT_TRUE(enter());
  frames(2);
  BHero& u = mine(1);
  u.setAliveSkill(true);
  u.attr().decHP(5000, theirs(1).handle());
  EXPECT_EQ(u.getCurFsmStateName(), STATE_die);
  EXPECT_EQ(u.attr().getCurHP(), 1);
  EXPECT_TRUE(u.buff().invincible());
  EXPECT_FALSE(battle.player1()->canGetHero(u));
  EXPECT_EQ(theirs(1).getTarget(), kNoUnit);
  EXPECT_EQ(battle.player1()->getAliveSkillHeroNum(), 1);
  frames(16);  // 1.49 s
  EXPECT_EQ(u.reviveTries(), 0);
  frames(2);
  EXPECT_GT(u.reviveTries(), 0);
  // The revive effect takes it through alive back to trace; then it dies for good.
  u.dealEvent(EVENT_alive);
  EXPECT_EQ(u.getCurFsmStateName(), STATE_alive);
  frames(8);
  EXPECT_EQ(u.getCurFsmStateName(), STATE_trace);
  EXPECT_FALSE(u.buff().invincible());
  EXPECT_FALSE(u.isAliving());
  u.attr().decHP(5000);
  EXPECT_TRUE(u.isDead());
  frames(2);
  EXPECT_FALSE(battle.running());
  EXPECT_EQ(battle.exitResult()->ret, BLOSE);
}

TEST_F(Units, ADieFailFlagUnitLosesTheBattle) {
  setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
  setup.side1.HeroIf.push_back(test::unitRecord(2, 2, 1000, BPos{300, 50}));
  setup.side1.HeroIf[1].DieFailFlag = true;
  setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
  ASSERT_TRUE(enter());
  frames(1);
  mine(2).attr().decHP(5000);
  EXPECT_FALSE(battle.running());
  ASSERT_EQ(sink.of(MSGID_exit_battle_NTF).size(), 1u);
  EXPECT_EQ(sink.of(MSGID_exit_battle_NTF)[0]["Ret"], BLOSE);
  EXPECT_EQ(sink.of(MSGID_exit_battle_NTF)[0]["Star"], 0);
}

// ---- Hate ----------------------------------------------------------------------

struct Hate : test::UnitBattle {
  Hate() {
    setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
    // The nearest enemy is the last in visiting order.
    setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
    setup.side2.HeroIf.push_back(test::unitRecord(10002, 2, 1000, BPos{800, 150}));
    setup.side2.HeroIf.push_back(test::unitRecord(10003, 3, 1000, BPos{500, 150}));
    EXPECT_TRUE(enter());
    frames(2);  // out of birth: entering units are never offered
  }
  void hate(int fmtIdx, double attackV, double defaultV) {
    HateEntry* e = mine(1).hateEntry(theirs(fmtIdx).handle());
    ASSERT_TRUE(e);
    e->AttackV = attackV;
    e->DefaultV = defaultV;
  }
  UnitHandle pick() { return battle.player1()->getMaxHateTarget(mine(1)); }
};

TEST_F(Hate, TheHighestHateWinsOnlyWhenALaterEntryIsStrictlyHighest) {
  const UnitHandle nearest = theirs(3).handle();
  struct Case {
    const char* what;
    double v1, v2, v3;
    int want;  // formation index, 0 for the nearest
  };
  const Case cases[] = {
      {"all equal", 100, 100, 100, 0},
      {"the first strictly highest", 300, 100, 100, 0},
      {"a later one strictly highest", 100, 300, 100, 2},
  };
  for (const Case& c : cases) {
    hate(1, 0, c.v1);
    hate(2, 0, c.v2);
    hate(3, 0, c.v3);
    EXPECT_EQ(pick(), c.want ? theirs(c.want).handle() : nearest) << c.what;
  }
  // A charmed enemy counts with 0, and its attack hate is forgotten.
  hate(1, 0, 100);
  hate(2, 900, 100);
  hate(3, 0, 100);
  theirs(2).buff().addStatus(std::nullopt, 4, 10);
  EXPECT_EQ(pick(), nearest);
  EXPECT_EQ(mine(1).hateEntry(theirs(2).handle())->AttackV, 0);
}

TEST_F(Hate, AForcedTargetKeepsReturningAsTheNormalTarget) {
  BHero& u = mine(1);
  u.forceAttack(theirs(1).handle(), std::nullopt, false);
  for (int i = 0; i < 3; ++i) {
    u.changeTarget(theirs(2).handle());
    u.getNormalTarget();
    EXPECT_EQ(u.getTarget(), theirs(1).handle());
  }
  // Invincible, it is passed over.
  theirs(1).buff().addStatus(std::nullopt, 102, 10);
  u.getNormalTarget();
  EXPECT_NE(u.getTarget(), theirs(1).handle());
}

}  // namespace
}  // namespace orv::app::battle
