// How a battle ends on the battle screen: the exit notification ends the
// view side once, the half-PvP kinds report their result with the block of
// their kind, PvE and sparring hand over to the router, the ladder sends
// nothing, and the field is blocked with the controls hidden in every case.
#include "BattleFixture.h"

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/BattleEvents.h"
#include "app/network/MsgID.h"
#include "app/props/sysnotemsg.h"
#include "app/uitab/battleSettlement/UIBattleSettleController.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBViewPorts.h"
#include "base/Runtime.h"
#include "engine/ui/Text.h"

namespace orv::app::battlem_test {
namespace {

// A unit view that records what reached it.
struct SeenUnit final : UIBUnitView {
  bool dead = false;
  std::vector<std::string> calls;
  bool isDead() const override { return dead; }
  void changeState(const NChangeState&, UIBUnitView*) override { calls.push_back("changeState"); }
  void changePos(const NChangePos&) override { calls.push_back("changePos"); }
  void moveNtf(const BPos&) override { calls.push_back("moveNtf"); }
  void preAttack(const NPreAttack&) override { calls.push_back("preAttack"); }
  void midAttack(const NMidAttack&) override { calls.push_back("midAttack"); }
  void midAttackDelay(const NMidAttackDelay&) override { calls.push_back("midAttackDelay"); }
  void lastAttack(const NLastAttack&) override { calls.push_back("lastAttack"); }
  // The text depends on whether an attacker view came along, so a test can tell a hit whose
  // attacker was found on its side from one passed on with null.
  void beHurt(const NBeHurt&, UIBUnitView* a) override { calls.push_back(a ? "beHurt by" : "beHurt"); }
  void changeMP(const NChangeMP&) override { calls.push_back("changeMP"); }
  void changeHP(const NChangeHP&) override { calls.push_back("changeHP"); }
  void changeHPLimit(const NChangeHPLimit&) override { calls.push_back("changeHPLimit"); }
  void hpmpRef(const NHpMpRef&) override { calls.push_back("hpmpRef"); }
  void changeStatus(const NChangeStatus&, UIBUnitView*) override { calls.push_back("changeStatus"); }
  void changeStatusParam(const NChangeStatusParam&) override { calls.push_back("changeStatusParam"); }
  void attrBuffEffect(const NAttrBuffEffect&) override { calls.push_back("attrBuffEffect"); }
  void buffHPEffect(const NBuffHPEffect&, UIBUnitView*) override { calls.push_back("buffHPEffect"); }
  void skillOnceEffect(const NSkillOnceEffect&, UIBUnitView*) override { calls.push_back("skillOnceEffect"); }
  void useSkillOK() override { calls.push_back("useSkillOK"); }
  void releaseSkillSpotlight() override { calls.push_back("releaseSkillSpotlight"); }
  void stopRunACK() override { calls.push_back("stopRunACK"); }
  void transb(const NTransb&) override { calls.push_back("transb"); }
  void transbRestore(const NTransbRestore&) override { calls.push_back("transbRestore"); }
  void transbReset(const NTransbReset&) override { calls.push_back("transbReset"); }
  void miss() override { calls.push_back("miss"); }
  void bemiss() override { calls.push_back("bemiss"); }
  void changeSpeedRate(const NChangeSpeedRate&) override { calls.push_back("changeSpeedRate"); }
};

// A side view that owns its recording units by id. The map keeps its nodes in place when others
// are added, so a pointer from getHero or a reference held by a test stays good while the side
// lives.
struct SeenSide final : UIBSideView {
  explicit SeenSide(int64_t pid) : pid(pid) {}
  int64_t pid;
  std::map<int, SeenUnit> units;
  std::vector<std::string> calls;
  double hurt = 0;
  int64_t playerId() const override { return pid; }
  // Uses find and not the index operator: an id that was not set up must give null, where indexing
  // would quietly create a new live unit and hide the miss.
  UIBUnitView* getHero(int id) override {
    auto it = units.find(id);
    return it == units.end() ? nullptr : &it->second;
  }
  void changBTime(double) override { calls.push_back("changBTime"); }
  void monsterBirth(const NMonsterBirth&) override { calls.push_back("monsterBirth"); }
  void pauseAck(const NPauseAck&) override { calls.push_back("pauseAck"); }
  void speedUpAck(double) override { calls.push_back("speedUpAck"); }
  // One callback covers both ends of the mask: false blocks the field and is logged as "noTouch",
  // true lifts the block and is logged as "release".
  void battleOverNoTouch(bool release) override { calls.push_back(release ? "release" : "noTouch"); }
  void hideButtons() override { calls.push_back("hideButtons"); }
  double hurtValue() const override { return hurt; }
};

// Runs a real battle on the real screen, then puts recording side views in place of the screen's
// own, so a test can compare exactly which calls the net handler made.
class BattleEnding : public BattleFixture {
 protected:
  // These tests read the notifications the battle screen handled.
  UIBattleController::KeepNotices keepNotices;
  // mode and ins overwrite PvpType and insID in p, so a caller's p only matters for its other
  // fields. A failed ASSERT here leaves just this function, which is why each test wraps the call
  // in ASSERT_NO_FATAL_FAILURE.
  void open(int mode, InsKey ins, BattleParams p = {}, HalfPvpEndHook hook = {}) {
    ASSERT_NO_FATAL_FAILURE(connect());
    p.PvpType = mode;
    p.insID = ins;
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}, mode > 0 ? 2002 : 0), p, std::move(hook));
    load();
    ASSERT_TRUE(BattleM->session().running());
    runFor(0.5);
    // The player ids are read from the loaded screen, so this has to come after load(). The
    // recorders start with empty call lists, whatever was played in the half second before.
    mine = std::make_shared<SeenSide>(screen()->myData().PlayerID);
    enemy = std::make_shared<SeenSide>(screen()->enemyData().PlayerID);
    // Indexing creates the units the tests address: 5 and 14 on the own side, 1 on the enemy's.
    // Any other id gives null from getHero.
    mine->units[5];
    mine->units[14];
    enemy->units[1];
    // The sides are set both in the handler and in the globals, so code that looks them up by
    // either way meets the same recorders.
    screen()->net()->setSides(mine, enemy);
    uibGlobals().MyBPlayer = mine;
    uibGlobals().EnemyBPlayer = enemy;
  }
  void exitNotice(int64_t pid, int ret, int star) { screen()->net()->deal(NBattleExit{pid, ret, star}); }
  std::shared_ptr<SeenSide> mine, enemy;
};

TEST_F(BattleEnding, AnArenaWinWithEngineStarZeroReportsStarOneWithTheDefaultBlock) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  // The end comes from the session itself here, not from a notice handed to the handler, so the
  // whole way from engine to report is run. The star of 0 given for the win must arrive as 1.
  BattleM->session().exitBattle(BWIN, 0, BLOSE, 0);
  for (int i = 0; i < 4; ++i) pump();
  auto sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["PvpType"], EPVP_Arean);
  EXPECT_EQ(sent[0]["BRet"], BWIN);
  EXPECT_EQ(sent[0]["Star"], 1);
  // In the default block P4 and Dps are the two-character string "{}", not JSON objects. The union
  // and mine blocks differ in this: their P4 is a real object.
  EXPECT_EQ(sent[0]["P"], (nlohmann::json{{"P1", 0}, {"P2", 0}, {"P3", 0}, {"P4", "{}"}, {"P5", 0}, {"P6", ""},
                                          {"P7", 0}, {"Dps", "{}"}}));
  // The evidence travels as dumped JSON text inside the report, so it is compared with a string
  // and not with a nested object.
  EXPECT_EQ(sent[0]["BMData"], battle::toJson(BattleM->session().evidence()).dump());
  EXPECT_TRUE(uibGlobals().BATTLEOVERFLAG);
  EXPECT_EQ(mine->calls, (std::vector<std::string>{"noTouch", "hideButtons"}));

  // A second exit changes nothing but the over flag; closing after the end
  // sends no escape report.
  uibGlobals().BATTLEOVERFLAG = false;
  exitNotice(mine->pid, BWIN, 3);
  EXPECT_TRUE(uibGlobals().BATTLEOVERFLAG);
  EXPECT_EQ(mine->calls.size(), 2u);
  closeBattleScreen();
  EXPECT_EQ(reports().size(), 1u);
}

TEST_F(BattleEnding, AnExitOfTheOtherSideDoesNotEndALocalBattle) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  // The notice is well formed and names a win, but carries the enemy's id. Neither the over flag
  // nor the screen's result may change, and no report may go out.
  exitNotice(enemy->pid, BWIN, 2);
  EXPECT_FALSE(uibGlobals().BATTLEOVERFLAG);
  EXPECT_FALSE(screen()->result());
  EXPECT_TRUE(reports().empty());
}

TEST_F(BattleEnding, SparringAndTheCampaignHandOverToTheRouterAndTheLadderSendsNothing) {
  for (int mode : {EPVP_Study, EPVP_PVEIns}) {
    SCOPED_TRACE(mode);
    // The instance id follows the mode: modes above 0 get {30002, 0}, the others {1, 1}. Each pass
    // opens a battle of its own, so the previous screen must be closed at the end of the loop
    // body.
    ASSERT_NO_FATAL_FAILURE(open(mode, {mode > 0 ? 30002 : 1, mode > 0 ? 0 : 1}));
    exitNotice(mine->pid, BWIN, 0);
    EXPECT_TRUE(screen()->net()->router()->lastResult().empty());  // 0.01 s later
    pump();
    // The notice carried star 0 and the router is given star 1, the same lift the arena report
    // gets.
    EXPECT_NE(screen()->net()->router()->lastResult().find("result 1 star 1"), std::string::npos)
        << screen()->net()->router()->lastResult();
    EXPECT_TRUE(reports().empty());
    closeBattleScreen();
  }
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  // The battle was opened as an arena one and the mode is switched only now. This works because
  // the handler goes by the mode held in BattleM when the exit arrives.
  BattleM->pvpType = EPVP_Ladder;  // the same screen as the duel server's
  exitNotice(mine->pid, BLOSE, 0);
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_TRUE(reports().empty());
  EXPECT_TRUE(screen()->net()->router()->lastResult().empty());
  EXPECT_EQ(mine->calls, (std::vector<std::string>{"noTouch", "hideButtons"}));
}

TEST_F(BattleEnding, TheFieldMaskLiftsAfterTenSecondsWhileTheScreenStaysOpen) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  BattleM->pvpType = EPVP_Ladder;  // no router closes the screen here
  exitNotice(mine->pid, BWIN, 2);
  // The two runs bracket the release: the first stops half a second short of it, when only the two
  // calls of the ending are logged, and the second goes half a second past it.
  runFor(UIBNetHandler::kNoTouchRelease - 0.5);
  EXPECT_EQ(mine->calls.size(), 2u);
  runFor(1.0);
  ASSERT_EQ(mine->calls.size(), 3u);
  EXPECT_EQ(mine->calls.back(), "release");
}

TEST_F(BattleEnding, AnUnfinishedUnionBattleReportsThroughItsResultPathWithTheDeadItStartedWith) {
  BattleParams p;
  // Three carried-over rows: unit 7 at 0 HP and unit 8 at -3 both count as dead, while the row
  // with id 0 must not show up among the dead. The maximum of 500.4 is reported as 501, and a
  // missing one as 0.
  p.enemyHPMP = {UnitHpMp{7, 0, 20, 500.4, std::nullopt}, UnitHpMp{8, -3, 0, std::nullopt, std::nullopt},
                 UnitHpMp{0, 0, 0, 10, std::nullopt}};
  int hookCalls = 0;
  ASSERT_NO_FATAL_FAILURE(open(EPVP_UnionIns, {30002, 0}, p, [&hookCalls](HalfPvpResultBlock& b) {
    ++hookCalls;
    b.P6 = "guild";
    b.P7 = 9;
  }));
  // The damage is cut to a whole number and not rounded: 1234.9 is expected as 1234 in P1.
  mine->hurt = 1234.9;
  // Closing while the battle still runs is what triggers the report. It goes out as a loss with
  // star 1, and the hook has to run exactly once to fill P6 and P7.
  closeBattleScreen();
  const auto sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(sent[0]["BRet"], BLOSE);
  EXPECT_EQ(sent[0]["Star"], 1);
  const auto& block = sent[0]["P"];
  EXPECT_EQ(block["P1"], 1234);
  EXPECT_EQ(block["P6"], "guild");
  EXPECT_EQ(block["P7"], 9);
  ASSERT_TRUE(block["P4"].is_object());
  const auto& info = block["P4"];
  EXPECT_EQ(info["BtHeroNum"], info["HeroIf"].size());
  EXPECT_EQ(info["MonsterNum"], info["MonsterIf"].size());
  std::vector<int> dead;
  for (const auto& m : info["MonsterIf"])
    if (m["CurHP"].get<double>() <= 0) dead.push_back(m["Idx"]);
  EXPECT_EQ(dead, (std::vector<int>{7, 8}));
  // The units that started dead stand at the end of the list in the order given, so the last row
  // is unit 8 without a maximum and the one before it is unit 7.
  EXPECT_EQ(info["MonsterIf"].back()["MaxHP"], 0);
  EXPECT_EQ(info["MonsterIf"][info["MonsterIf"].size() - 2]["MaxHP"], 501);
}

TEST_F(BattleEnding, TheMineReportsNoteIsDrawnFromTheClientsSequenceNotTheBattles) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_MineRob, {30002, 0}));
  // A copy of the client's generator, taken after the battle is open and before the exit. Drawing
  // from the copy leaves the real one alone and foretells its next value; a copy taken earlier
  // could miss draws made during loading.
  Random expected = orv::rng();
  Random combat = BattleM->session().context().combat;
  Random general = BattleM->session().context().general;
  exitNotice(mine->pid, BWIN, 2);
  for (int i = 0; i < 4; ++i) pump();
  const auto sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  const int64_t rows = static_cast<int64_t>(props::sysnotemsg().rowCount());
  ASSERT_GT(rows, 0);
  // below(rows) gives 0 to rows - 1, so the note number runs from 1 to rows. The table must not be
  // empty for that, hence the check just before.
  EXPECT_EQ(sent[0]["P"]["P1"], 1 + expected.below(rows));
  EXPECT_TRUE(sent[0]["P"]["P4"].is_object());
  // The copies were taken before the exit, so they match the live sequences only if reporting drew
  // nothing from them. A draw there would shift the later course of the battle.
  EXPECT_EQ(combat.raw(), BattleM->session().context().combat.raw());
  EXPECT_EQ(general.raw(), BattleM->session().context().general.raw());
}

TEST_F(BattleEnding, TheTerminalEventEndsOnlyTheWorldBossBattle) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {1, 1}));
  ObjNotificationM->postEvent(Battle_Terminal_Exern_Event);
  pump();
  EXPECT_FALSE(uibGlobals().BATTLEOVERFLAG);
  EXPECT_TRUE(screen()->net()->router()->lastResult().empty());
  closeBattleScreen();

  // The mode is the same as in the first half and only the instance id differs, so it is the id
  // that decides whether the event ends the battle.
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {luaDefine::WORLDBOSS_INS_ID, 1}));
  ObjNotificationM->postEvent(Battle_Terminal_Exern_Event);
  EXPECT_TRUE(uibGlobals().BATTLEOVERFLAG);
  // The result is read with no pump after the event: this ending reaches the router at once,
  // unlike an exit notice, whose handover waits a moment.
  EXPECT_NE(screen()->net()->router()->lastResult().find("ended from outside"), std::string::npos);
  EXPECT_TRUE(reports().empty());
}

TEST_F(BattleEnding, APassedAnswerWithoutAResultScreenPostsBattleSuccessAndClosesASecondLater) {
  UIBattleSettleController::clearResultScreens();
  int success = 0;
  ObjNotificationM->addEventListener(BATTLE_SUCCESS, [&success](EventData*) { ++success; });
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {1, 1}));
  // The answer has to be in place before the exit notice, since the pumps that follow carry both
  // the request and its reply.
  peer.answer("msgid_P_INSTBO_REQ", "msgid_P_INSTBO_ACK", R"({"ErrCode":0,"PassFlag":1})");
  exitNotice(mine->pid, BWIN, 3);
  for (int i = 0; i < 6; ++i) pump();
  EXPECT_EQ(success, 1);
  EXPECT_TRUE(screen());
  runFor(UIBattleSettleController::kCloseDelay + 0.2);
  EXPECT_FALSE(screen());
  EXPECT_FALSE(Player->inBattle);
}

TEST_F(BattleEnding, RequestsGoNowhereInAReplayThroughTheRelayInTheLadderElseToTheEngine) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {1, 1}));
  // The count is compared right after the call, with no pump between, so the local engine must
  // answer within sendSpeedUp itself.
  const std::size_t before = screen()->seen().size();
  screen()->sendSpeedUp(2);
  ASSERT_GT(screen()->seen().size(), before);  // the local engine answered
  EXPECT_EQ(screen()->seen().back().msgId, MSGID_speedup_ACK);
  EXPECT_TRUE(framesOf(MsgID::msgid_P_PVPB_DATA_REQ).empty());

  BattleM->pvpType = EPVP_Ladder;
  screen()->sendSpeedUp(2);
  for (int i = 0; i < 4; ++i) pump();
  const auto relayed = framesOf(MsgID::msgid_P_PVPB_DATA_REQ);
  ASSERT_EQ(relayed.size(), 1u);
  const auto body = nlohmann::json::parse(relayed[0].body);
  // The relay wraps the request: the outer body names the inner message by id and carries its
  // fields under Msg.
  EXPECT_EQ(body["MsgID"], MSGID_speedup_REQ);
  EXPECT_EQ(body["Msg"]["SpeedRate"], 2);

  // The mode is still the ladder's, so this also shows that the replay check comes before the
  // relay. The single frame counted below is the one sent earlier.
  BattleM->playLogFlag = PlayLogFlag::Replay;
  const std::size_t seen = screen()->seen().size();
  screen()->sendSpeedUp(3);
  EXPECT_EQ(screen()->seen().size(), seen);  // the engine heard nothing
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_EQ(framesOf(MsgID::msgid_P_PVPB_DATA_REQ).size(), 1u);
  BattleM->playLogFlag = PlayLogFlag::Live;
}

TEST_F(BattleEnding, ARefusedSkillReleasesTheSpotlightAndPromptsItsText) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {1, 1}));
  // The label is looked up anew on each call, and "(none)" keeps a missing widget apart from a
  // label with empty text.
  auto label = [this] {
    auto* w = dynamic_cast<engine::ui::Text*>(screen()->uiWidget()->seekByName("Label_PromptMsg"));
    return w ? w->getString() : std::string("(none)");
  };
  struct Case {
    int unit, code;
    std::string text;
  };
  // A code without a text becomes an empty string and stops the test at the next line, so the
  // later comparison can't pass on two blanks.
  const std::string other(bdef::EBEE_MSG_LST(BERR_skill_not_exist).value_or(""));
  ASSERT_FALSE(other.empty());
  // The same error code gives different texts by unit: unit 14 gets the transform message, unit 5
  // the general text of the code. Both must release the spotlight.
  for (const Case& c : {Case{14, BERR_skill_not_exist, std::string(bdef::kTransformNoSkillMsg)},
                        Case{5, BERR_skill_not_exist, other}}) {
    SCOPED_TRACE(c.unit);
    screen()->net()->deal(NUseSkillAck{mine->pid, c.unit, c.code});
    EXPECT_EQ(label(), getLangTxt(c.text));
    EXPECT_EQ(mine->units[c.unit].calls, (std::vector<std::string>{"releaseSkillSpotlight"}));
  }
  screen()->net()->deal(NUseSkillAck{mine->pid, 5, 0});
  EXPECT_EQ(mine->units[5].calls.back(), "useSkillOK");
}

TEST_F(BattleEnding, NotificationsReachTheirViewsAndBadBodiesAreDroppedWithALine) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {1, 1}));
  UIBNetHandler& net = *screen()->net();
  SeenUnit& unit = mine->units[5];
  unit.dead = true;
  net.deal(NHpMpRef{mine->pid, 5});
  net.deal(NBuffHPEffect{mine->pid, 5});
  net.deal(NSkillOnceEffect{mine->pid, 5, 0, 0, 1, {}, 0});
  EXPECT_TRUE(unit.calls.empty());  // a dead unit takes none of these
  unit.dead = false;
  // The same message that was ignored a moment ago now gets through, so it was the dead flag that
  // held it back and not the message's content.
  net.deal(NHpMpRef{mine->pid, 5});
  // One miss reaches two views: the attacker 5 on the own side gets miss and the target 1 on the
  // enemy side gets bemiss.
  net.deal(NMiss{mine->pid, 5, enemy->pid, 1});
  NBeHurt hurt;
  hurt.PID = mine->pid, hurt.ID = 5, hurt.APID = enemy->pid, hurt.AID = 1;
  net.deal(hurt);
  NChangePos move;
  move.PID = mine->pid, move.ID = 5;
  net.deal(move);
  EXPECT_EQ(unit.calls, (std::vector<std::string>{"hpmpRef", "miss", "beHurt by", "changePos"}));
  EXPECT_EQ(enemy->units[1].calls, (std::vector<std::string>{"bemiss"}));
  EXPECT_EQ(mine->calls, (std::vector<std::string>{"changBTime"}));
  net.deal(NSpeedUpAck{enemy->pid, 2});
  EXPECT_TRUE(enemy->calls.empty());  // only the own side's answers

  // The counter is compared with its value before the bad bodies, so earlier drops don't matter.
  // These go in as raw JSON through onNotification, because deal takes structs that are already
  // decoded.
  const int dropped = net.droppedBodies();
  net.onNotification(MSGID_behurt_NTF, MsgData{{"PID", mine->pid}, {"ID", 0}});
  net.onNotification(MSGID_buff_speeffect_NTF, MsgData::object());
  EXPECT_EQ(net.droppedBodies(), dropped + 2);
  EXPECT_TRUE(logs.contains("notification 609 dropped"));
  // Still the four calls from before: a dropped body must not reach a view half decoded.
  EXPECT_EQ(unit.calls.size(), 4u);
  runFor(0.5);
  EXPECT_TRUE(BattleM->session().running());  // play goes on
}

}  // namespace
}  // namespace orv::app::battlem_test
