// The request dispatcher: the common unit test, the refusal codes, the
// answers and their order, and the bodies it drops before it acts.
#include <algorithm>
#include <cmath>
#include <limits>

#include "SkillBattle.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

// A test hands a message body straight to the dispatcher through send and reads the replies back
// with answers, which filters what the sink has heard. The sink keeps collecting until a test
// clears it, so a count of answers covers everything since the last clear, not just the latest
// request.
struct Requests : test::SkillBattle {
  // A unit that walks, in slot `slot` of side 1 at a point.
  static UnitBattleData walker(int id, int slot, BPos pos) {
    UnitBattleData u = standing(id, slot, pos);
    u.Attr2.MvSpeed = 120;
    return u;
  }
  void send(int id, MsgData body) { battle.dealReq(id, body); }
  // The bodies come back in the order they were heard, so back() is the answer to the latest
  // request of that kind. Calling this does not empty the sink, and back() needs at least one
  // answer to be there.
  std::vector<MsgData> answers(int id) const {
    std::vector<MsgData> out;
    for (const auto& e : heard.got)
      if (msgIdOf(e.notice) == id) out.push_back(toMsgData(e.notice));
    return out;
  }
  // Enters a battle of two units a side and lets them out of their birth.
  void enterTwoAside(int mode = EPVP_PVEIns) {
    // The mode and the units go into the setup before enter reads it. A failed ASSERT below
    // returns from this helper and not from the test that called it.
    setup.params.PvpType = mode;
    addMine(walker(1, 1, {300, 150}));
    addMine(walker(2, 2, {300, 80}));
    addTheirs(standing(10001, 1, {900, 150}));
    addTheirs(standing(10002, 2, {900, 80}));
    ASSERT_TRUE(enter());
    frames(2);
    heard.clear();
  }
  BBuff* addStatus(BHero& u, int status) {
    return u.buff().addStatus(std::nullopt, status, 100, std::nullopt, std::nullopt, {}, 1);
  }
};

// Nothing is checked or rounded here, so a point off the grid, a NaN or an infinity reaches the
// dispatcher just as the test wrote it.
MsgData moveBody(int64_t pid, int id, double x, double y) {
  return {{"PID", pid}, {"ID", id}, {"Pos", {{"x", x}, {"y", y}}}};
}

TEST_F(Requests, AMoveEndsBulletTimeWhateverBecomesOfIt) {
  enterTwoAside();
  mine(2).attr().decHP(1e9);
  struct Case {
    const char* what;
    MsgData body;
  };
  const Case cases[] = {
      {"a missing unit", moveBody(1001, 7, 500, 100)},
      {"a dead unit", moveBody(1001, 2, 500, 100)},
      {"a point off the grid", moveBody(1001, 1, 5000, 100)},
      {"a move that is obeyed", moveBody(1001, 1, 500, 100)},
  };
  for (const Case& c : cases) {
    // Bullet time is started afresh in each round because the move before has ended it. The check
    // ahead of the send matters: if the clock were already at 1, the check after it would pass
    // without proving anything.
    battle.doBulletTime();
    ASSERT_EQ(ctx().clocks.timeSpeed, BulletTimeScale);
    send(MSGID_move_REQ, c.body);
    EXPECT_EQ(ctx().clocks.timeSpeed, 1) << c.what;
  }
  // A charmed unit's refused move ends it as well.
  addStatus(mine(1), 4);
  battle.doBulletTime();
  send(MSGID_move_REQ, moveBody(1001, 1, 500, 100));
  EXPECT_EQ(ctx().clocks.timeSpeed, 1);
  EXPECT_EQ(answers(MSGID_move_ACK).back()["ErrCode"], BERR_becharm);
}

TEST_F(Requests, AMoveIsRefusedByTheFirstReasonAndOffTheGridBeforeAMoveLock) {
  enterTwoAside();
  struct Case {
    const char* what;
    int status;  // 0: none
    double x;
    int code;
  };
  // The rows pair two reasons so that the answer shows which is tested first. A sheep sent to x
  // 5000 gets BERR_sheep, so the status comes before the grid. A move-locked unit gets 1 at x 5000
  // but 2 at x 500, so the grid comes before the lock.
  const Case cases[] = {
      {"charmed, on the grid", 4, 500, BERR_becharm},
      {"a sheep, off the grid", 26, 5000, BERR_sheep},
      {"move-locked, off the grid", 20, 5000, 1},
      {"move-locked, on the grid", 20, 500, 2},
      {"free, off the grid", 0, 5000, 1},
      {"free, on the grid", 0, 500, 0},
  };
  for (const Case& c : cases) {
    BBuff* b = c.status ? addStatus(mine(1), c.status) : nullptr;
    send(MSGID_move_REQ, moveBody(1001, 1, c.x, 100));
    const MsgData ack = answers(MSGID_move_ACK).back();
    EXPECT_EQ(ack["ErrCode"], c.code) << c.what;
    // Every answer carries the requested point; only success has XDZ.
    EXPECT_EQ(ack["Pos"], (MsgData{{"x", c.x}, {"y", 100.0}})) << c.what;
    EXPECT_EQ(ack.contains("XDZ"), c.code == 0) << c.what;
    // The status has to go before the next row, or the charm of the first row would still be there
    // to answer for the sheep and the lock.
    if (b) b->removeSelf();
  }
  EXPECT_EQ(mine(1).getCurFsmStateName(), STATE_move);
}

TEST_F(Requests, AnUncontrollableUnitsAutomaticCastReachesItsMachineAndAManualOneIsRefused) {
  struct Case {
    int status;  // 4 charmed, 2 taunted
    bool manual;
    // An empty value means that no acknowledgement may be sent at all, which is not the same as an
    // answer with code 0.
    std::optional<int> answer;
    bool casts;
  };
  const Case cases[] = {
      {4, true, BERR_becharm, false},
      {2, true, BERR_betaunt, false},
      // Not asked for by the player: the unit's own cast check decides, and
      // a taunted unit may cast while a charmed one is refused in silence.
      {2, false, 0, true},
      {4, false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    // The same battle object is entered again for each row. The setup is emptied first, so the
    // player id, mode and instance id must be given again, and the units of the row before do not
    // pile up.
    setup = {};
    setup.side1.PlayerID = 1001;
    setup.params.PvpType = EPVP_PVEIns;
    setup.params.insID = {101, 1};
    UnitBattleData me = standing(1, 1, {400, 150}, 10000, {1, 0, 0, 0});
    me.MPSkill = {1};
    me.initMPValue = std::array<double, 2>{1000, 0};
    addMine(me);
    addTheirs(standing(10001, 1, {480, 150}, 1e7));
    skills = {};
    skills.add(1, 1, {{"PreTime", 24}, {"LastTime", 10}});
    ASSERT_TRUE(enter());
    frames(3);
    heard.clear();
    addStatus(mine(1), c.status);
    send(MSGID_use_skill_REQ, {{"PID", 1001}, {"ID", 1}, {"ManualFlag", c.manual}});
    const auto acks = answers(MSGID_use_skill_ACK);
    ASSERT_EQ(acks.size(), c.answer ? 1u : 0u) << c.status << c.manual;
    if (c.answer) {
      EXPECT_EQ(acks[0]["ErrCode"], *c.answer) << c.status << c.manual;
    }
    // Comparing the equality with the flag checks both directions: the taunted unit's automatic
    // cast must have started skill 1, and the three other rows must not have.
    EXPECT_EQ(mine(1).curSkill() == mine(1).skill(1), c.casts) << c.status << c.manual;
  }
}

TEST_F(Requests, ARallyToAPointWalksEveryControllableUnitButNoSummon) {
  enterTwoAside();
  addMine(walker(3, 3, {300, 220}));
  BHero* summon = battle.player1()->callerBirth(mine(1), test::unitRecord(5, 0), BPos{250, 150}, 0, 0);
  ASSERT_TRUE(summon);
  frames(30);  // the summon's wait is over
  heard.clear();
  addStatus(mine(2), 2);  // taunted: not controllable
  // TID 0 names no target here, so the point is the goal. TID 9 further down is looked up, and
  // ends its request.
  send(MSGID_jihuo_REQ, {{"PID", 1001}, {"TID", 0}, {"Pos", {{"x", 600}, {"y", 150}}}});
  const auto acks = answers(MSGID_jihuo_ACK);
  ASSERT_EQ(acks.size(), 1u);
  // XDZ is 1 because the taunted unit 2 and the summon are left out of the count. The whole record
  // is compared, so an extra key would fail too.
  EXPECT_EQ(acks[0], (MsgData{{"PID", 1001}, {"XDZ", 1}}));
  EXPECT_EQ(mine(1).getCurFsmStateName(), STATE_move);
  EXPECT_NE(mine(2).getCurFsmStateName(), STATE_move);
  EXPECT_NE(summon->getCurFsmStateName(), STATE_move);

  // A rally without any goal still counts every unit that accepts; a
  // missing or dead target ends it unanswered.
  send(MSGID_jihuo_REQ, {{"PID", 1001}});
  EXPECT_EQ(answers(MSGID_jihuo_ACK).back()["XDZ"], 1);
  theirs(2).attr().decHP(1e9);
  orv::test::LogCapture log;
  send(MSGID_jihuo_REQ, {{"PID", 1001}, {"TID", 9}});
  // A dead target ends the rally even though a point is given as well; the request does not fall
  // back to walking there.
  send(MSGID_jihuo_REQ, {{"PID", 1001}, {"TID", 2}, {"Pos", {{"x", 600}, {"y", 150}}}});
  send(MSGID_jihuo_REQ, {{"PID", 1001}, {"FID", 1}});
  EXPECT_EQ(answers(MSGID_jihuo_ACK).size(), 2u);
  EXPECT_TRUE(log.contains("player:1001 target:9 not exit"));
  EXPECT_TRUE(log.contains("player:1001 target:2 is dead"));
  EXPECT_TRUE(log.contains("player:1001 HPBarID:1 not exit"));
  // A target goal orders a forced attack on it.
  send(MSGID_jihuo_REQ, {{"PID", 1001}, {"TID", 1}});
  EXPECT_EQ(answers(MSGID_jihuo_ACK).back()["XDZ"], 1);
  EXPECT_EQ(mine(1).getTarget(), theirs(1).handle());
}

TEST_F(Requests, EachAnswerCarriesItsOwnXdz) {
  enterTwoAside();
  BHero& barrierStandIn = theirs(2);
  bool standing = true;
  // The lookup captures the local flag by reference, so setting standing later makes the barrier
  // fall or stand without installing a new lookup. Both locals must outlive the requests that use
  // it. An unknown FID gives nullopt, a known one gives the flag and the unit that serves as its
  // target.
  battle.net().setBarrierLookup([&](int FID) -> std::optional<BarrierTarget> {
    if (FID != 3) return std::nullopt;
    return BarrierTarget{standing, barrierStandIn.handle()};
  });
  send(MSGID_forcea_REQ, {{"PID", 1001}, {"ID", 2}, {"TID", 1}});
  send(MSGID_move_REQ, moveBody(1001, 1, 500, 100));
  send(MSGID_attack_bar_REQ, {{"PID", 1001}, {"ID", 1}, {"FID", 3}});
  send(MSGID_jihuo_REQ, {{"PID", 1001}, {"Pos", {{"x", 500}, {"y", 100}}}});
  EXPECT_EQ(answers(MSGID_forcea_ACK), (std::vector<MsgData>{{{"ErrCode", 0}, {"PID", 1001}, {"XDZ", 2}}}));
  EXPECT_EQ(answers(MSGID_move_ACK).back()["XDZ"], 0);
  EXPECT_EQ(answers(MSGID_attack_bar_ACK), (std::vector<MsgData>{{{"ErrCode", 0}, {"PID", 1001}, {"XDZ", 0}}}));
  // For a rally XDZ is the number of units that accepted, here both of side 1.
  EXPECT_EQ(answers(MSGID_jihuo_ACK).back()["XDZ"], 2);

  // A fallen barrier, a refused force attack and an uncontrollable unit get
  // no answer.
  standing = false;
  orv::test::LogCapture log;
  send(MSGID_attack_bar_REQ, {{"PID", 1001}, {"ID", 1}, {"FID", 3}});
  EXPECT_TRUE(log.contains("player:1001 HPBarID:3 is dead"));
  // The barrier stands again so that the refusal of unit 2 that follows comes from its charm and
  // not from a fallen barrier.
  standing = true;
  addStatus(mine(2), 4);
  send(MSGID_attack_bar_REQ, {{"PID", 1001}, {"ID", 2}, {"FID", 3}});
  send(MSGID_forcea_REQ, {{"PID", 1001}, {"ID", 2}, {"TID", 1}});
  send(MSGID_stoprun_REQ, {{"PID", 1001}, {"ID", 2}});
  EXPECT_EQ(answers(MSGID_attack_bar_ACK).size(), 1u);
  EXPECT_EQ(answers(MSGID_forcea_ACK).size(), 1u);
  EXPECT_TRUE(answers(MSGID_stoprun_ACK).empty());
  send(MSGID_forcea_REQ, {{"PID", 1001}, {"ID", 1}, {"TID", 8}});
  EXPECT_TRUE(log.contains("player:1001 hero:1 not exit"));
  theirs(1).attr().decHP(1e9);
  send(MSGID_forcea_REQ, {{"PID", 1001}, {"ID", 1}, {"TID", 1}});
  EXPECT_TRUE(log.contains("player:1001 hero:1 is dead"));
  EXPECT_EQ(answers(MSGID_forcea_ACK).size(), 1u);
}

TEST_F(Requests, TheBarrierAnswerComesBeforeTheOrderAndTheMoveAnswerAfter) {
  enterTwoAside();
  battle.net().setBarrierLookup([&](int) { return std::optional<BarrierTarget>(BarrierTarget{true, theirs(1).handle()}); });
  // The helper keeps three message kinds in the order heard and then empties the sink, so the
  // second call sees just what the move caused.
  auto order = [&] {
    std::vector<int> ids;
    for (const auto& e : heard.got) {
      const int id = msgIdOf(e.notice);
      if (id == MSGID_change_state_NTF || id == MSGID_move_ACK || id == MSGID_attack_bar_ACK) ids.push_back(id);
    }
    heard.clear();
    return ids;
  };
  send(MSGID_attack_bar_REQ, {{"PID", 1001}, {"ID", 1}, {"FID", 1}});
  EXPECT_EQ(order(), (std::vector<int>{MSGID_attack_bar_ACK, MSGID_change_state_NTF}));
  EXPECT_EQ(mine(1).getCurFsmStateName(), STATE_forcea);
  send(MSGID_move_REQ, moveBody(1001, 1, 500, 100));
  EXPECT_EQ(order(), (std::vector<int>{MSGID_change_state_NTF, MSGID_move_ACK}));
}

TEST_F(Requests, UnitRequestsRunTheCommonTestFirst) {
  enterTwoAside();
  mine(2).attr().decHP(1e9);
  heard.clear();
  for (int id : {MSGID_move_REQ, MSGID_use_skill_REQ, MSGID_attack_bar_REQ, MSGID_stoprun_REQ,
                 MSGID_select_hero_req, MSGID_unselect_hero_req}) {
    orv::test::LogCapture log;
    // One body serves six requests, so it carries FID for the barrier and Pos for the move as
    // well. Without Pos the move would be dropped as unreadable before the unit is looked at.
    // ManualFlag is left out, and the cast request still reads.
    MsgData missing = {{"PID", 1001}, {"ID", 6}, {"FID", 1}, {"Pos", {{"x", 500}, {"y", 100}}}};
    MsgData dead = {{"PID", 1001}, {"ID", 2}, {"FID", 1}, {"Pos", {{"x", 500}, {"y", 100}}}};
    battle.dealReq(id, missing);
    battle.dealReq(id, dead);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"player:1001 hero:6 not exit", "player:1001 hero:2 is dead"}))
        << id;
  }
  EXPECT_TRUE(heard.got.empty());

  // Hold, select and release act on a live unit; only the hold is answered.
  send(MSGID_stoprun_REQ, {{"PID", 1001}, {"ID", 1}});
  EXPECT_TRUE(mine(1).stopRunFlag());
  EXPECT_EQ(answers(MSGID_stoprun_ACK), (std::vector<MsgData>{{{"PID", 1001}, {"ID", 1}}}));
  send(MSGID_select_hero_req, {{"PID", 1001}, {"ID", 1}});
  send(MSGID_unselect_hero_req, {{"PID", 1001}, {"ID", 1}});
  send(MSGID_auto_REQ, {{"PID", 1001}, {"Auto", true}});
  EXPECT_TRUE(battle.player1()->autoFlag());
  send(MSGID_auto_REQ, {{"PID", 1001}, {"Auto", 0}});
  EXPECT_FALSE(battle.player1()->autoFlag());
  // The hold's answer is the one notice of this whole block, so select, release and auto are
  // carried out in silence.
  EXPECT_EQ(heard.got.size(), 1u);
}

TEST_F(Requests, PauseAndBulletTimeAreIgnoredInHalfPvpModes) {
  struct Case {
    int mode;
    bool acted;
  };
  for (const Case& c : {Case{EPVP_PVEIns, true}, Case{EPVP_Arean, false}, Case{EPVP_UnionIns, false},
                        Case{EPVP_Ladder, true}}) {
    setup = {};
    setup.side1.PlayerID = 1001;
    setup.params.insID = {101, 1};
    enterTwoAside(c.mode);
    ctx().entry.playerInBattle = true;
    send(MSGID_bullet_time_REQ, {{"PID", 1001}, {"Flag", 1}});
    EXPECT_EQ(ctx().clocks.timeSpeed == BulletTimeScale, c.acted) << c.mode;
    send(MSGID_bullet_time_REQ, {{"PID", 1001}, {"Flag", 0}});
    EXPECT_EQ(ctx().clocks.timeSpeed, 1) << c.mode;
    send(MSGID_pause_REQ, {{"PID", 1001}, {"Flag", 1}});
    EXPECT_EQ(battle.running(), !c.acted) << c.mode;
    send(MSGID_pause_REQ, {{"PID", 1001}, {"Flag", 2}});  // anything but 1 resumes
    EXPECT_TRUE(battle.running()) << c.mode;
    std::vector<int> onOff;
    for (const MsgData& m : answers(MSGID_pause_ACK)) onOff.push_back(m["OnOFF"]);
    // OnOFF runs opposite to the request's Flag: the pause with Flag 1 is answered by 0 and the
    // resume by 1. In the modes that ignore pausing there is no answer to either.
    EXPECT_EQ(onOff, c.acted ? (std::vector<int>{0, 1}) : std::vector<int>{}) << c.mode;
  }
}

TEST_F(Requests, BodiesThatDoNotReadAreDroppedWithOneLineAndNoAnswer) {
  enterTwoAside();
  // Bullet time runs from the start so that the end of the test can tell a dropped move from an
  // obeyed one, which would have set the speed back to 1.
  battle.doBulletTime();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    int id;
    MsgData body;
    const char* line;
  };
  // Reading comes before judging. A point at x 5000 reads well and is then refused with a code,
  // but one at 1000001 is dropped with a log line and no answer. The PID bound is 2 to the power
  // 53, up to which a double holds whole numbers exactly. A number that is out of range is still
  // reported by its kind, as "a number".
  const Case cases[] = {
      {MSGID_move_REQ, moveBody(1001, 1, nan, 100), "BNet dealReq:501: field Pos.x: expected a finite number"},
      {MSGID_move_REQ, moveBody(1001, 1, 500, inf), "BNet dealReq:501: field Pos.y: expected a finite number"},
      {MSGID_move_REQ, moveBody(1001, 1, 1e6 + 1, 100), "BNet dealReq:501: field Pos.x: lies beyond every field"},
      {MSGID_move_REQ, {{"PID", 1001}, {"ID", 1}, {"Pos", {500, 100}}},
       "BNet dealReq:501: field Pos: expected a point {x, y}, found a list"},
      {MSGID_move_REQ, {{"PID", 1001}, {"ID", 1}}, "BNet dealReq:501: field Pos: is missing"},
      {MSGID_move_REQ, {{"PID", 1001}, {"ID", "1"}, {"Pos", {{"x", 1}, {"y", 1}}}},
       "BNet dealReq:501: field ID: expected a whole number from 0 to 9999, found a text"},
      {MSGID_stoprun_REQ, {{"PID", 1001}, {"ID", 1.5}},
       "BNet dealReq:517: field ID: expected a whole number from 0 to 9999, found a number"},
      {MSGID_stoprun_REQ, {{"PID", 1001}, {"ID", 10000}},
       "BNet dealReq:517: field ID: expected a whole number from 0 to 9999, found a number"},
      {MSGID_stoprun_REQ, {{"PID", 1e300}, {"ID", 1}},
       "BNet dealReq:517: field PID: expected a whole number from -9007199254740992 to 9007199254740992, found a "
       "number"},
      {MSGID_use_skill_REQ, {{"PID", 1001}, {"ID", 1}, {"ManualFlag", 2}},
       "BNet dealReq:503: field ManualFlag: expected true, false, 0 or 1, found a number"},
      {MSGID_speedup_REQ, {{"PID", 1001}, {"SpeedRate", "fast"}},
       "BNet dealReq:523: field SpeedRate: expected a finite number, found a text"},
      {MSGID_jihuo_REQ, {{"PID", 1001}, {"FID", -1}},
       "BNet dealReq:513: field FID: expected a whole number from 0 to 9999, found a number"},
      {MSGID_pause_REQ, {{"Flag", 1}}, "BNet dealReq:505: field PID: is missing"},
      {MSGID_exit_battle_REQ, MsgData::array(), "BNet dealReq:511: the request body is not a record"},
  };
  for (const Case& c : cases) {
    orv::test::LogCapture log;
    MsgData body = c.body;
    battle.dealReq(c.id, body);
    EXPECT_EQ(log.errors(), (std::vector<std::string>{c.line})) << c.body.dump();
  }
  EXPECT_TRUE(heard.got.empty());
  EXPECT_TRUE(battle.running());
  // A dropped move is no move: bullet time goes on.
  EXPECT_EQ(ctx().clocks.timeSpeed, BulletTimeScale);
  orv::test::LogCapture log;
  send(MSGID_change_state_NTF, MsgData::object());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"BNet dealReq:601 not handle"}));
}

TEST(RequestRecords, EveryRequestReadsBackFromItsOwnBody) {
  const BRequest requests[] = {
      MoveReq{1001, 3, {12.5, -4}},
      UseSkillReq{1001, 2, true},
      PauseReq{1001, 1},
      PauseReq{0, std::nullopt},
      BulletTimeReq{1001, 0},
      ForceaReq{1001, 1, 9},
      ExitBattleReq{-1},
      JihuoReq{1001, 0, BPos{1, 2}, std::nullopt},
      JihuoReq{1001, std::nullopt, std::nullopt, 4},
      AttackBarReq{1001, 1, 2},
      StopRunReq{1001, 4},
      SelectHeroReq{1001, 5},
      UnselectHeroReq{1001, 6},
      SpeedUpReq{1001, 2.5},
      AutoReq{1001, true},
  };
  for (const BRequest& req : requests) {
    const MsgData body = toMsgData(req);
    std::string fault;
    const auto back = readBRequest(msgIdOf(req), body, fault);
    ASSERT_TRUE(back) << fault;
    EXPECT_EQ(toMsgData(*back), body);
    // Hold, select and release have bodies of the same shape, PID and ID, so equal bodies do not
    // prove that the same request came back. The variant index does.
    EXPECT_EQ(back->index(), req.index());
  }
}

// The bodies as the screen sends them: keys, number kinds and the absent
// keys left out, under each request's own id.
TEST(RequestRecords, EachRequestIsWrittenInTheScreensFormUnderItsId) {
  struct Case {
    BRequest req;
    int id;
    const char* body;
  };
  const Case cases[] = {
      {MoveReq{1001, 3, {12.5, -4}}, MSGID_move_REQ, R"({"ID":3,"PID":1001,"Pos":{"x":12.5,"y":-4.0}})"},
      {UseSkillReq{1001, 2, false}, MSGID_use_skill_REQ, R"({"ID":2,"ManualFlag":false,"PID":1001})"},
      {PauseReq{1001, 1}, MSGID_pause_REQ, R"({"Flag":1,"PID":1001})"},
      {PauseReq{7, std::nullopt}, MSGID_pause_REQ, R"({"PID":7})"},
      {BulletTimeReq{1001, 0}, MSGID_bullet_time_REQ, R"({"Flag":0,"PID":1001})"},
      {ForceaReq{1001, 1, 9}, MSGID_forcea_REQ, R"({"ID":1,"PID":1001,"TID":9})"},
      {ExitBattleReq{-1}, MSGID_exit_battle_REQ, R"({"PID":-1})"},
      {JihuoReq{1001, 2, BPos{1, 2.25}, 4}, MSGID_jihuo_REQ,
       R"({"FID":4,"PID":1001,"Pos":{"x":1.0,"y":2.25},"TID":2})"},
      {JihuoReq{1001, std::nullopt, std::nullopt, std::nullopt}, MSGID_jihuo_REQ, R"({"PID":1001})"},
      {AttackBarReq{1001, 1, 2}, MSGID_attack_bar_REQ, R"({"FID":2,"ID":1,"PID":1001})"},
      {StopRunReq{1001, 4}, MSGID_stoprun_REQ, R"({"ID":4,"PID":1001})"},
      {SelectHeroReq{1001, 5}, MSGID_select_hero_req, R"({"ID":5,"PID":1001})"},
      {UnselectHeroReq{1001, 6}, MSGID_unselect_hero_req, R"({"ID":6,"PID":1001})"},
      {SpeedUpReq{1001, 2}, MSGID_speedup_REQ, R"({"PID":1001,"SpeedRate":2.0})"},
      {AutoReq{1001, true}, MSGID_auto_REQ, R"({"Auto":true,"PID":1001})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(msgIdOf(c.req), c.id) << c.body;
    // Comparing the text pins what comparing values would let through: the key order, and whether
    // a number is written whole or with a fraction. A SpeedRate given as 2 must appear as 2.0,
    // while an ID stays 3.
    EXPECT_EQ(toMsgData(c.req).dump(), c.body);
    std::string fault;
    const auto back = readBRequest(c.id, MsgData::parse(c.body), fault);
    ASSERT_TRUE(back) << fault;
    EXPECT_EQ(back->index(), c.req.index()) << c.body;
  }
  // Every request id has its record.
  for (const NamedConstant& id : family(BFamily::RequestIds)) {
    // A request id added to the family without a row in the table above fails here.
    const bool listed = std::any_of(std::begin(cases), std::end(cases),
                                    [&id](const Case& c) { return c.id == id.value; });
    EXPECT_TRUE(listed) << id.name;
  }
}

}  // namespace
}  // namespace orv::app::battle
