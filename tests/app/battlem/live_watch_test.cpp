// Watching a battle the game server runs, in the started client against a
// loopback game server: the start request and its answer, the question when
// another player fights the battle now, and the entry batches the battle
// screen asks for and plays in order.
#include "BattleFixture.h"

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/network/MsgID.h"
#include "app/common/ClientConstants.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"

namespace orv::app::battlem_test {
namespace {

using nlohmann::json;

constexpr int64_t kOther = 20001;  // the challenger when it is not the player

json sideRecord(int64_t pid, const char* name, std::initializer_list<int> heroes) {
  json r = {{"PlayerID", pid}, {"Nickname", name}, {"HeroIf", json::array()}};
  int slot = 0;
  for (int h : heroes)
    r["HeroIf"].push_back(
        {{"ID", h}, {"Color", 1}, {"Star", 1}, {"Lvl", 1}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}, {"FmtIdx", ++slot}});
  return r;
}

json startAnswer(int64_t bsidReq, int64_t challenger) {
  return {{"ErrCode", 0},
          {"HavePvp", 1},
          {"BSID", 77},
          {"BattleIdx", 1},
          {"PvpType", EPVP_Sky},
          {"BSIDReq", bsidReq},
          {"PvpData", json::array({{{"MInfo", sideRecord(challenger, "Ash", {1, 2})},
                                    {"EInfo", sideRecord(30002, "Birch", {1})}}})}};
}

// One entry line as the server's battle log writes it.
std::string entryLine(int n, const char* time, int msgId, const json& body) {
  std::string quoted;
  for (char c : body.dump()) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return "[" + std::to_string(n) + "]={Time=" + time + ",MsgID=" + std::to_string(msgId) + ", Msg=\"" + quoted +
         "\"},\n";
}

// A move notification as the engine writes it, and an exit.
json moveOf(int id) { return battle::toMsgData(battle::NMoveNtf{0, 30002, id, {10.0 * id, 20}}); }
json exitOf(int ret, int star) { return battle::toMsgData(battle::NBattleExit{30002, ret, star}); }

json batch(std::string entries, int64_t curBTime, int allFlag = 0) {
  return {{"ErrCode", 0}, {"BLogIf", std::move(entries)}, {"CurBTime", curBTime}, {"MaxBattleNum", 3},
          {"AllFlag", allFlag}};
}

class LiveWatch : public BattleFixture {
 protected:
  // These tests read the notifications the battle screen handled.
  UIBattleController::KeepNotices keepNotices;
  LiveWatch() {
    ObjNotificationM->addEventListener(BattleManager::kLiveStartEvent, [this](EventData* p) {
      if (p) events.push_back(*p);
    });
  }
  static BattleParams skyParams() { return paramsOf(EPVP_Sky, {30010, 0}); }

  // Asks to watch and answers with `answer`.
  void watch(const json& answer) {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->VieBLog(std::nullopt, 1, 2002, skyParams());
    for (int i = 0; i < 40 && framesOf(MsgID::msgid_P_PVPB_LOG_START_REQ).empty(); ++i) pump();
    ASSERT_EQ(framesOf(MsgID::msgid_P_PVPB_LOG_START_REQ).size(), 1u);
    EXPECT_EQ(json::parse(framesOf(MsgID::msgid_P_PVPB_LOG_START_REQ)[0].body),
              (json{{"BSID", 0}, {"BattleIdx", 1}, {"PvpType", EPVP_Sky}, {"EnemyID", 2002}}));
    peer.sendFrame(MsgID::msgid_P_PVPB_LOG_START_ACK, 1, answer.dump());
    for (int i = 0; i < 20; ++i) pump();
  }
  // Runs until the screen asked for entries `count` times in all.
  void untilAsked(size_t count) {
    for (int i = 0; i < 400 && framesOf(MsgID::msgid_P_PVPB_LOG_GET_REQ).size() < count; ++i) pump();
    ASSERT_EQ(framesOf(MsgID::msgid_P_PVPB_LOG_GET_REQ).size(), count);
  }
  void answerBatch(const json& b) {
    peer.sendFrame(MsgID::msgid_P_PVPB_LOG_GET_ACK, ++serial, b.dump());
    for (int i = 0; i < 4; ++i) pump();
  }
  json lastAsk() const { return json::parse(framesOf(MsgID::msgid_P_PVPB_LOG_GET_REQ).back().body); }
  std::vector<std::pair<int, json>> played() const {
    std::vector<std::pair<int, json>> out;
    for (const auto& s : screen()->seen()) out.emplace_back(s.msgId, s.body);
    return out;
  }
  void playFor(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 32) pump();
  }

  std::vector<EventData> events;
  uint32_t serial = 1;
};

TEST_F(LiveWatch, AnAnswerWithoutAWatchableBattleStartsNothing) {
  struct Case {
    const char* what;
    json answer;
    const char* logged;
  };
  json broken = startAnswer(5, kOther);
  broken["PvpData"][0].erase("EInfo");
  json noUnits = startAnswer(5, kOther);
  noUnits["PvpData"][0]["MInfo"]["HeroIf"] = json::array();
  json badBsid = startAnswer(5, kOther);
  badBsid["BSID"] = "77";
  json notList = startAnswer(5, kOther);
  notList["PvpData"] = json::object();
  json none = startAnswer(5, kOther);
  none["HavePvp"] = 0;
  json absent = startAnswer(5, kOther);
  absent.erase("HavePvp");
  json two = startAnswer(5, kOther);
  two["HavePvp"] = 2;
  for (const Case& c : {Case{"HavePvp 0", none, "no battle to watch"}, Case{"HavePvp absent", absent, "absent"},
                        Case{"HavePvp 2", two, "no battle to watch"}, Case{"a side missing", broken, "EInfo"},
                        Case{"a side without units", noUnits, "MInfo"}, Case{"BSID a text", badBsid, "BSID"},
                        Case{"PvpData no list", notList, "PvpData"}}) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(watch(c.answer));
    EXPECT_FALSE(screen());
    EXPECT_FALSE(BattleM->liveConfirm());
    EXPECT_FALSE(BattleM->watchingLive());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(logs.contains(c.logged));
    EXPECT_TRUE(BattleM->tabMsgIDLst.empty());  // released on the answer
    peer.clearFrames();
  }
}

TEST_F(LiveWatch, OnlyABattleAnotherPlayerFightsNowAsksFirst) {
  struct Case {
    const char* what;
    int64_t bsidReq;
    bool challengerIsMe;
    bool asks;
  };
  for (const Case& c : {Case{"fought now by another", 0, false, true}, Case{"asked for by id", 5, false, false},
                        Case{"the player's own battle", 0, true, false}}) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(watch(startAnswer(c.bsidReq, c.challengerIsMe ? Player->getID() : kOther)));
    EXPECT_EQ(static_cast<bool>(BattleM->liveConfirm()), c.asks);
    EXPECT_EQ(static_cast<bool>(screen()), !c.asks);
    if (!c.asks) {
      EXPECT_TRUE(BattleM->watchingLive());
      EXPECT_EQ(events.size(), 1u);
    }
    // Back to no battle for the next case.
    for (const auto& name : ScenesM->realNamesOf(BattleManager::kBattleScreenName)) ScenesM->destroyCCSUI(name);
    if (auto d = BattleM->liveConfirm()) d->removeFromParent();
    BattleM->playLogFlag = PlayLogFlag::Live;
    events.clear();
    peer.clearFrames();
    pump();
  }
}

TEST_F(LiveWatch, CancelDoesNothingAndConfirmStartsWatching) {
  ASSERT_NO_FATAL_FAILURE(watch(startAnswer(0, kOther)));
  auto d = std::dynamic_pointer_cast<dialogBoxNew>(BattleM->liveConfirm());
  ASSERT_TRUE(d);
  playFor(0.3);  // popped in
  auto tapOn = [&](engine::Node& n) {
    tapNode(n);
    playFor(0.3);
  };
  tapOn(*d->cBtn());
  EXPECT_EQ(d->getParent(), nullptr);
  EXPECT_FALSE(screen());
  EXPECT_TRUE(events.empty());

  BattleM->VieBLog(77, 1, 2002, skyParams());
  for (int i = 0; i < 40 && framesOf(MsgID::msgid_P_PVPB_LOG_START_REQ).size() < 2; ++i) pump();
  ASSERT_EQ(framesOf(MsgID::msgid_P_PVPB_LOG_START_REQ).size(), 2u);
  EXPECT_EQ(json::parse(framesOf(MsgID::msgid_P_PVPB_LOG_START_REQ)[1].body)["BSID"], 77);
  peer.sendFrame(MsgID::msgid_P_PVPB_LOG_START_ACK, 2, startAnswer(0, kOther).dump());
  for (int i = 0; i < 20 && !BattleM->liveConfirm(); ++i) pump();
  d = std::dynamic_pointer_cast<dialogBoxNew>(BattleM->liveConfirm());
  ASSERT_TRUE(d);
  playFor(0.3);
  tapOn(*d->sBtn());
  ASSERT_TRUE(screen());
  EXPECT_TRUE(BattleM->watchingLive());
  EXPECT_EQ(BattleM->live.BSID, 77);
  EXPECT_EQ(BattleM->live.PvpType, EPVP_Sky);
  EXPECT_EQ(BattleM->live.BattleIdx, 1);
  EXPECT_EQ(BattleM->live.CurBTime, 0);
  EXPECT_EQ(BattleM->live.MaxBattleNum, 0);
  EXPECT_EQ(BattleM->nickname1, "Ash");
  EXPECT_EQ(BattleM->nickname2, "Birch");
  EXPECT_TRUE(BattleM->params.bLog.empty());
  ASSERT_TRUE(BattleM->pvpLoading());
  ASSERT_EQ(events.size(), 1u);
  events[0].erase("name");  // the bus names the event in its payload
  EXPECT_EQ(events[0], (json{{"PvpType", EPVP_Sky},
                             {"BSID", 77},
                             {"BattleIdx", 1},
                             {"ChalName", "Ash"},
                             {"BeChalName", "Birch"},
                             {"ChalID", kOther},
                             {"BeChalID", 30002}}));
}

// A series the player agreed to watch live plays its later fights without
// asking again; another series still asks.
TEST_F(LiveWatch, TheLaterFightsOfAnAgreedSeriesDoNotAskAgain) {
  ASSERT_NO_FATAL_FAILURE(watch(startAnswer(0, kOther)));
  auto d = std::dynamic_pointer_cast<dialogBoxNew>(BattleM->liveConfirm());
  ASSERT_TRUE(d);
  playFor(0.3);
  tapNode(*(d->sBtn()));
  playFor(0.3);
  ASSERT_TRUE(BattleM->watchingLive());

  struct Case {
    int64_t bsid, battleIdx;
    bool asks;
  };
  uint32_t ackSerial = 2;
  for (const Case& k : {Case{77, 2, false}, Case{77, 3, false}, Case{78, 2, true}}) {
    SCOPED_TRACE(std::to_string(k.bsid) + " fight " + std::to_string(k.battleIdx));
    const size_t before = framesOf(MsgID::msgid_P_PVPB_LOG_START_REQ).size();
    BattleM->VieBLog(k.bsid, k.battleIdx, 2002, skyParams());
    for (int i = 0; i < 40 && framesOf(MsgID::msgid_P_PVPB_LOG_START_REQ).size() == before; ++i) pump();
    json answer = startAnswer(0, kOther);
    answer["BSID"] = k.bsid;
    answer["BattleIdx"] = k.battleIdx;
    peer.sendFrame(MsgID::msgid_P_PVPB_LOG_START_ACK, ++ackSerial, answer.dump());
    for (int i = 0; i < 20; ++i) pump();
    EXPECT_EQ(static_cast<bool>(BattleM->liveConfirm()), k.asks);
    if (!k.asks) {
      EXPECT_EQ(BattleM->live.BattleIdx, k.battleIdx);
    }
  }
}

TEST_F(LiveWatch, BatchesPlayInOrderUntilAllAreSent) {
  ASSERT_NO_FATAL_FAILURE(watch(startAnswer(5, kOther)));
  ASSERT_TRUE(screen());
  ASSERT_NO_FATAL_FAILURE(untilAsked(1));
  EXPECT_EQ(lastAsk(), (json{{"BSID", 77}, {"BattleIdx", 1}, {"PvpType", EPVP_Sky}, {"CurBTime", 0}}));
  const json a = moveOf(1), b = moveOf(2), exit = exitOf(1, 3);
  answerBatch(batch(entryLine(2, "0.25", MSGID_move_NTF, b) + entryLine(1, "0.1", MSGID_move_NTF, a), 2500));
  ASSERT_NO_FATAL_FAILURE(untilAsked(2));
  EXPECT_EQ(lastAsk()["CurBTime"], 2500);  // the last batch's time goes back
  EXPECT_EQ(BattleM->live.MaxBattleNum, 3);
  answerBatch(batch(entryLine(3, "0.5", MSGID_exit_battle_NTF, exit), 5000, 1));
  EXPECT_FALSE(screen()->askingLive());
  playFor(1.0);
  EXPECT_EQ(played(), (std::vector<std::pair<int, json>>{
                          {MSGID_move_NTF, a}, {MSGID_move_NTF, b}, {MSGID_exit_battle_NTF, exit}}));
  EXPECT_TRUE(BattleM->live.allSent);
  EXPECT_EQ(framesOf(MsgID::msgid_P_PVPB_LOG_GET_REQ).size(), 2u);  // no asking after the last batch
}

TEST_F(LiveWatch, ABatchThatDoesNotReadIsDroppedAndTheEntriesPlayedStay) {
  ASSERT_NO_FATAL_FAILURE(watch(startAnswer(5, kOther)));
  ASSERT_NO_FATAL_FAILURE(untilAsked(1));
  const json a = moveOf(1), b = moveOf(2);
  answerBatch(batch(entryLine(1, "0.1", MSGID_move_NTF, a), 1000));
  playFor(0.5);
  ASSERT_EQ(played().size(), 1u);
  struct Case {
    const char* what;
    json answer;
  };
  json cut = batch(entryLine(2, "0.2", MSGID_move_NTF, b), 2000);
  cut["BLogIf"] = cut["BLogIf"].get<std::string>().substr(0, 20);  // the last entry incomplete
  json badTime = batch(entryLine(2, "0.2", MSGID_move_NTF, b), 2000);
  badTime["CurBTime"] = -1;
  json badFlag = batch(entryLine(2, "0.2", MSGID_move_NTF, b), 2000, 1);
  badFlag["AllFlag"] = 7;
  json notText = batch("", 2000);
  notText["BLogIf"] = json::array();
  size_t asked = 1;
  for (const Case& c : {Case{"an incomplete entry", cut}, Case{"a negative time", badTime},
                        Case{"AllFlag out of range", badFlag}, Case{"BLogIf no text", notText}}) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(untilAsked(++asked));
    answerBatch(c.answer);
    EXPECT_TRUE(logs.contains("a live battle batch is dropped"));
    EXPECT_EQ(screen()->bLog.size(), 1u);
    EXPECT_TRUE(screen()->askingLive());
    EXPECT_EQ(BattleM->live.CurBTime, 1000);  // the same span is asked for again
  }
  ASSERT_NO_FATAL_FAILURE(untilAsked(++asked));
  EXPECT_EQ(lastAsk()["CurBTime"], 1000);
  answerBatch(batch(entryLine(2, "0.2", MSGID_move_NTF, b), 2000, 1));
  playFor(0.5);
  EXPECT_EQ(played(), (std::vector<std::pair<int, json>>{{MSGID_move_NTF, a}, {MSGID_move_NTF, b}}));
}

// The reader refuses a text past its bound before it parses any of it.
TEST(LiveBatchReader, ATextPastTheBoundIsRefusedUnread) {
  std::string fault;
  EXPECT_TRUE(readLiveBatch(batch(std::string(kMaxLiveBatchBytes, '\n'), 1), fault)) << fault;
  EXPECT_FALSE(readLiveBatch(batch(std::string(kMaxLiveBatchBytes + 1, '\n'), 1), fault));
  EXPECT_NE(fault.find("longer than"), std::string::npos);
}

// A batch whose last entry stands well before its end (a quiet stretch of
// the battle): the playback clock stops at that entry, and the screen still
// asks for the next span once everything received is played.
TEST_F(LiveWatch, AQuietEndOfABatchStillLeadsToTheNextRequest) {
  ASSERT_NO_FATAL_FAILURE(watch(startAnswer(5, kOther)));
  ASSERT_NO_FATAL_FAILURE(untilAsked(1));
  const json a = moveOf(1), b = moveOf(2);
  answerBatch(batch(entryLine(1, "0.3", MSGID_move_NTF, a), 20000));
  ASSERT_NO_FATAL_FAILURE(untilAsked(2));
  EXPECT_EQ(lastAsk()["CurBTime"], 20000);
  EXPECT_LT(screen()->playClock(), 1.5);  // stopped short of the buffer's reach
  answerBatch(batch(entryLine(2, "2.4", MSGID_move_NTF, b), 30000, 1));
  playFor(2.5);
  EXPECT_EQ(played(), (std::vector<std::pair<int, json>>{{MSGID_move_NTF, a}, {MSGID_move_NTF, b}}));
}

}  // namespace
}  // namespace orv::app::battlem_test

namespace orv::app::battlem_test {
namespace {

// The request rule: at most half a second buffered ahead of the playback
// clock, a second apart on the monotonic clock, one outstanding for up to
// five seconds, and none once everything came or the battle ended.
TEST_F(LiveWatch, RequestsWaitForTheBufferTheGapAndTheLock) {
  ASSERT_NO_FATAL_FAILURE(watch(startAnswer(5, kOther)));
  ASSERT_NO_FATAL_FAILURE(untilAsked(1));
  const json a = moveOf(1), b = moveOf(2);
  double sent = runtime.clock.monotonicSeconds();
  answerBatch(batch(entryLine(1, "0.1", MSGID_move_NTF, a) + entryLine(2, "1.9", MSGID_move_NTF, b), 20000));
  ASSERT_NO_FATAL_FAILURE(untilAsked(2));
  EXPECT_GE(screen()->playClock(), 1.5);
  EXPECT_LT(screen()->playClock(), 1.5 + 0.1);
  EXPECT_GE(runtime.clock.monotonicSeconds() - sent, 1.0);

  // Unanswered: nothing more for five seconds, then the same span again.
  sent = runtime.clock.monotonicSeconds();
  ASSERT_NO_FATAL_FAILURE(untilAsked(3));
  EXPECT_NEAR(runtime.clock.monotonicSeconds() - sent, 5.0, 0.1);

  // An error answer changes nothing but the log; the lock runs out.
  answerBatch(json{{"ErrCode", 3}});
  EXPECT_TRUE(logs.contains("a live battle batch came with error 3"));
  EXPECT_EQ(BattleM->live.CurBTime, 20000);
  EXPECT_TRUE(screen()->askingLive());

  answerBatch(batch("", 20000, 1));
  playFor(8);
  EXPECT_EQ(framesOf(MsgID::msgid_P_PVPB_LOG_GET_REQ).size(), 3u);
}

}  // namespace
}  // namespace orv::app::battlem_test
