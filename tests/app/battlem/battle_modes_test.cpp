// The battle manager's modes: the enemy's PlayerID, extra units, the
// renumbering of side 2, the boss list, the endless flag and waves, the
// loading percentages of the half-PvP modes and of the ladder, and the first
// tutorial battle.
#include "BattleFixture.h"

#include "app/common/LuaDefine.h"
#include "app/network/MsgID.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"

namespace orv::app::battlem_test {
namespace {

using BattleModes = BattleFixture;

TEST_F(BattleModes, ClashingSideTwoIndexesAreRenumberedFromTen) {
  SideBattleData enemy = enemySide({1, 1, 2, 1});
  BattleM->battle(mySide({1}), enemy, paramsOf(EPVP_PVEData));
  ASSERT_TRUE(screen());
  std::vector<int> slots;
  for (const auto& u : screen()->enemyData().HeroIf) slots.push_back(u.FmtIdx);
  EXPECT_EQ(slots, (std::vector<int>{1, 10, 2, 11}));
}

TEST_F(BattleModes, TheEnemyIsAMonsterSideAtOrBelowZeroAndWavesComeOnlyInTheCampaign) {
  struct Case {
    int mode;
    int64_t enemyPid;
    bool waves;
  };
  for (const Case& c : {Case{EPVP_PVEData, 0, false}, Case{EPVP_PVEIns, 0, true}, Case{EPVP_Arean, 2002, false}}) {
    BattleM->battle(mySide({1}), enemySide({1, 2}, 2002), paramsOf(c.mode, {1, 2}));
    load();
    ASSERT_TRUE(BattleM->session().running()) << c.mode;
    EXPECT_EQ(BattleM->EnemyPlayerID, c.enemyPid) << c.mode;
    EXPECT_EQ(BattleM->session().context().playerID2, c.enemyPid) << c.mode;
    EXPECT_EQ(!BattleM->session().context().waves.alive2BirthLst().empty(), c.waves) << c.mode;
    BattleM->session().exitBattle(BLOSE, 0, BWIN, 0);
    pump();
  }
}

TEST_F(BattleModes, TheBossListNumbersTheLineUpThenTheWavesInTheCampaignOnly) {
  BattleM->battle(mySide({1}), enemySide({1, 2}), paramsOf(EPVP_PVEIns, {1, 2}));
  EXPECT_EQ(BattleM->bossIdxLst, (std::vector<int>{4}));  // the second wave entry
  BattleM->battle(mySide({1}), enemySide({1, 2}), paramsOf(EPVP_PVEData, {1, 2}));
  EXPECT_TRUE(BattleM->bossIdxLst.empty());
}

TEST_F(BattleModes, AGuestJoinsSideOneAndTheEscortCartJoinsSideTwoOnceOnly) {
  BattleM->battle(mySide({1}), enemySide({1}), paramsOf(EPVP_PVEIns, {1, 2}));
  ASSERT_EQ(screen()->myData().HeroIf.size(), 2u);
  EXPECT_EQ(screen()->myData().HeroIf[1].ID, 10008);  // the instance's guest
  EXPECT_EQ(screen()->myData().HeroIf[1].FmtIdx, SpeFmtIdx);

  const InsKey escort{luaDefine::ESCORT_INS_ID, 1};
  BattleM->battle(mySide({1}), enemySide({1, 2}, 3003), paramsOf(EPVP_Escort, escort));
  ASSERT_EQ(screen()->enemyData().HeroIf.size(), 3u);
  const UnitBattleData& cart = screen()->enemyData().HeroIf[2];
  EXPECT_EQ(cart.ID, 10026);
  EXPECT_TRUE(cart.Boss);
  EXPECT_EQ(cart.BIdx, 3);
  EXPECT_EQ(BattleM->EnemyPlayerID, 3003);  // the side's id before the cart's model changed it
  EXPECT_EQ(screen()->enemyData().PlayerID, 0);

  // A replay's logged sides hold the cart already.
  BattleParams replay = paramsOf(EPVP_Escort, escort);
  replay.playLogFlag = PlayLogFlag::Replay;
  SideBattleData logged = screen()->enemyData();
  BattleM->battle(mySide({1}), logged, replay);
  EXPECT_EQ(screen()->enemyData().HeroIf.size(), 3u);
}

TEST_F(BattleModes, DemonInvasionHasNoPercentagesEndlessWavesAndHonoursSpeedUp) {
  int relayed = 0;
  BattleM->regPercFunc([&](int32_t, uint32_t, int, MsgData&) { ++relayed; });
  BattleM->battle(mySide({1}), enemySide({1, 2}), paramsOf(EPVP_DevilInvade, {1, 2}));
  load();
  ASSERT_TRUE(BattleM->session().running());
  EXPECT_EQ(relayed, 0);
  EXPECT_TRUE(BattleM->session().context().entry.unlimitMonsterFlag);
  EXPECT_EQ(BattleM->session().context().waves.alive2BirthSortKeyLst(), (std::vector<int64_t>{1, 2}));
  screen()->sendSpeedUp(2);
  EXPECT_EQ(BattleM->session().context().clocks.speedUpRate, 2);

  // The arena relays its percentages to the loading layer, the opponent full.
  BattleM->session().exitBattle(BLOSE, 0, BWIN, 0);
  std::vector<MsgData> seen;
  BattleM->regPercFunc([&](int32_t, uint32_t, int id, MsgData& r) {
    EXPECT_EQ(id, MsgID::msgid_P_PVPB_PERC_NTF);
    seen.push_back(r);
  });
  BattleM->battle(mySide({1}), enemySide({1}, 2002), paramsOf(EPVP_Arean));
  load();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back()["PerCent1"], 100);
  EXPECT_EQ(seen.back()["PerCent2"], 100);
  EXPECT_EQ(seen.back()["PlayerID2"], 2002);
  screen()->sendSpeedUp(2);  // refused in the arena: the rate stays
  EXPECT_EQ(BattleM->session().context().clocks.speedUpRate, 1);
}

TEST_F(BattleModes, TheLadderReportsAtMostEveryHalfSecondAndTheFullReportTwoSecondsLater) {
  ASSERT_NO_FATAL_FAILURE(connect());
  BattleM->pvpType = EPVP_Ladder;
  BattleM->lastSendTime.reset();
  auto sent = [&] {
    for (int i = 0; i < 4; ++i) pump(0);
    std::vector<int> out;
    for (const auto& f : framesOf(MsgID::msgid_P_PVPB_PERC_REQ))
      out.push_back(nlohmann::json::parse(f.body)["PerCent"].get<int>());
    return out;
  };
  // The spacing is timed on the monotonic clock, so it holds while the
  // client waits and uses no processor time.
  auto later = [&](double s) {
    runtime.clock.advance(s);
    runtime.clock.advanceProcess(-s);  // the client waited: no processor time
  };
  BattleM->getPercCB(10);  // the first call counts from itself
  later(0.6);
  BattleM->getPercCB(60);
  later(0.2);
  BattleM->getPercCB(95);  // 0.2 s after a report: not sent
  later(0.31);
  BattleM->getPercCB(96);
  BattleM->getPercCB(99);  // 99 or more goes at once
  EXPECT_EQ(sent(), (std::vector<int>{60, 96, 99}));
  BattleM->getPercCB(100);
  runFor(1.9);
  EXPECT_EQ(sent().size(), 3u);
  runFor(0.2);
  EXPECT_EQ(sent(), (std::vector<int>{60, 96, 99, 100}));
  const auto frames = framesOf(MsgID::msgid_P_PVPB_PERC_REQ);
  EXPECT_EQ(nlohmann::json::parse(frames.back().body)["PlayerID"], Player->getID());
  BattleM->pvpType = 0;
}

TEST_F(BattleModes, TheLoadingLayerShowsTheRelayAndTheServersPercentages) {
  ASSERT_NO_FATAL_FAILURE(connect());
  SideBattleData me = mySide({1});
  SideBattleData them = enemySide({1}, 2002);
  auto layer = basePvpLoading::create(me, them);
  BattleM->battle(me, them, paramsOf(EPVP_Arean));
  for (int i = 0; i < 10; ++i) pump();
  EXPECT_EQ(layer->hostLoad()->getPercent(), 100);  // the opponent is shown as loaded
  load();
  EXPECT_EQ(layer->goestLoad()->getPercent(), 100);
  // The duel server's messages: a percentage out of range counts as full, a
  // foreign player id changes nothing, and a bar never moves back.
  peer.sendFrame(MsgID::msgid_P_PVPB_PERC_NTF, 1,
                 R"({"ErrCode":0,"PlayerID1":2002,"PerCent1":250,"PlayerID2":777,"PerCent2":5})");
  for (int i = 0; i < 10; ++i) pump();
  EXPECT_EQ(layer->hostLoad()->getPercent(), 100);
  peer.sendFrame(MsgID::msgid_P_PVPB_PERC_NTF, 2, R"({"ErrCode":0,"PlayerID1":2002,"PerCent1":40})");
  for (int i = 0; i < 10; ++i) pump();
  EXPECT_EQ(layer->hostLoad()->getPercent(), 100);
  // Gone, it is reached by neither.
  layer.reset();
  BattleM->getPercCB(50);
}

TEST_F(BattleModes, TheLadderScreenPlaysOnlyTheDuelServersWellTypedNotifications) {
  UIBattleController::KeepNotices keepNotices;
  ASSERT_NO_FATAL_FAILURE(connect());
  BattleM->battle(mySide({1}), enemySide({1}, 2002), paramsOf(EPVP_Ladder));
  for (int i = 0; i < 100 && !(screen() && screen()->uiC()); ++i) pump();
  ASSERT_TRUE(screen() && screen()->uiC());
  EXPECT_FALSE(BattleM->session().running());  // the server runs the battle
  const char* envelopes[] = {
      R"({"ErrCode":0,"MsgID":628,"Msg":{"PID":2002,"ID":1,"Max":100,"Cur":50,"Value":-10,"Cirt":false,"Type":0}})",
      R"({"ErrCode":3,"MsgID":628,"Msg":{"PID":2002,"ID":1,"HP":40}})",        // an error
      R"({"ErrCode":0,"MsgID":1101,"Msg":{"PID":2002}})",                      // not of the band
      R"({"ErrCode":0,"MsgID":628,"Msg":{"PID":"2002","ID":1,"HP":30}})",      // mistyped
      R"({"ErrCode":0,"MsgID":512,"Msg":{"PID":10001,"Ret":1,"Star":3,"Params":{}}})",
  };
  uint32_t serial = 0;
  for (const char* e : envelopes) peer.sendFrame(msgid_P_PVPB_DATA_NTF, ++serial, e);
  for (int i = 0; i < 40 && !screen()->result(); ++i) pump();
  std::vector<int> seen;
  for (const auto& s : screen()->seen()) seen.push_back(s.msgId);
  EXPECT_EQ(seen, (std::vector<int>{MSGID_change_hp_NTF, MSGID_exit_battle_NTF}));
  EXPECT_EQ(screen()->seen()[0].body["Cur"], 50);
  ASSERT_TRUE(screen()->result());
  EXPECT_EQ(screen()->result()->second, 3);
  BattleM->pvpType = 0;
}

// A relayed battle of five minutes reads some hundred thousand notifications:
// the screen plays each and keeps no copy of it, while a listener still
// hears every one.
TEST_F(BattleModes, ARelayedBattleKeepsNoCopyOfItsNotifications) {
  ASSERT_NO_FATAL_FAILURE(connect());
  BattleM->battle(mySide({1}), enemySide({1}, 2002), paramsOf(EPVP_Ladder));
  for (int i = 0; i < 100 && !(screen() && screen()->uiC()); ++i) pump();
  ASSERT_TRUE(screen() && screen()->uiC());
  std::vector<int> heard;
  screen()->onNotice = [&heard](int msgId, const MsgData&) { heard.push_back(msgId); };
  uint32_t serial = 0;
  for (int hp = 90; hp > 0; hp -= 10)
    peer.sendFrame(msgid_P_PVPB_DATA_NTF, ++serial,
                   nlohmann::json{{"ErrCode", 0},
                                  {"MsgID", MSGID_change_hp_NTF},
                                  {"Msg", {{"PID", 2002}, {"ID", 1}, {"Max", 100}, {"Cur", hp}, {"Value", -10},
                                           {"Cirt", false}, {"Type", 0}}}}
                       .dump());
  peer.sendFrame(msgid_P_PVPB_DATA_NTF, ++serial,
                 R"({"ErrCode":0,"MsgID":512,"Msg":{"PID":10001,"Ret":1,"Star":3,"Params":{}}})");
  for (int i = 0; i < 40 && !screen()->result(); ++i) pump();
  ASSERT_TRUE(screen()->result());
  EXPECT_EQ(heard.size(), 10u);
  EXPECT_TRUE(screen()->seen().empty());
  BattleM->pvpType = 0;
}

TEST_F(BattleModes, TheFirstTutorialBattleIsHeroOneAloneAgainstTheFirstInstance) {
  ASSERT_NO_FATAL_FAILURE(connect());
  BattleM->battleForFirstBGuide();
  for (int i = 0; i < 20 && framesOf(MsgID::msgid_P_INSTP_REQ).empty(); ++i) pump();
  ASSERT_EQ(framesOf(MsgID::msgid_P_INSTP_REQ).size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(framesOf(MsgID::msgid_P_INSTP_REQ)[0].body),
            (nlohmann::json{{"ID", 1}, {"SID", 0}, {"Num", 2}}));
  peer.sendFrame(MsgID::msgid_P_INSTP_ACK, 1, R"({"ErrCode":0,"EIData":{"Box":1}})");
  for (int i = 0; i < 40 && !screen(); ++i) pump();
  ASSERT_TRUE(screen());
  ASSERT_EQ(screen()->myData().HeroIf.size(), 1u);
  EXPECT_EQ(screen()->myData().HeroIf[0].ID, 1);
  EXPECT_EQ(screen()->myData().HeroIf[0].FmtIdx, 1);
  EXPECT_EQ(BattleM->params.insID, (InsKey{1, 0}));
  EXPECT_EQ(BattleM->params.encItemData, (nlohmann::json{{"Box", 1}}));
  std::vector<int> monsters;
  for (const auto& u : screen()->enemyData().HeroIf) monsters.push_back(u.ID);
  EXPECT_EQ(monsters, (std::vector<int>{10001, 10003}));
  EXPECT_TRUE(BattleM->tabMsgIDLst.empty());  // released on the answer
}

// The view's speed-up (the scheduler's time scale) runs the view faster, not
// the battle: the engine's frame keeps its twelve a second.
TEST_F(BattleModes, TheViewsTimeScaleRunsNoExtraBattleFrames) {
  BattleM->battle(mySide({1}), enemySide({1, 2}), paramsOf(EPVP_PVEIns, {1, 1}));
  load();
  ASSERT_TRUE(BattleM->session().running());
  director->setTimeScale(2.3);
  const uint64_t before = BattleM->session().frameIndex();
  runFor(2.0, 1.0 / 48);
  const uint64_t frames = BattleM->session().frameIndex() - before;
  EXPECT_GE(frames, 23u);
  EXPECT_LE(frames, 25u);
  director->setTimeScale(1);
}

}  // namespace
}  // namespace orv::app::battlem_test
