// The battle screen's requests through the message layer and the adapter to
// the battle engine, their answers back to the screen's handlers, and the
// duel server's notification envelopes, against a real loopback game server.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/NetworkM.h"
#include "app/network/BattleNetAdapter.h"
#include "app/network/MsgID.h"
#include "battle/BattleTestSetup.h"
#include "native/QzNetModule.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/VirtualRuntime.h"

namespace orv::app {
namespace {

using battle::MSGID_change_state_NTF;
using battle::MSGID_move_ACK;
using battle::MSGID_move_REQ;

// Builds the whole route in one process: Network hands requests of the battle band to
// BattleNetAdapter, which calls the BSBattle session, and the answers come back through the
// wrappers into heard. The game server is a scripted peer on loopback, so frames that leave the
// client can be counted. Two switches steer the route: haveBattle for the session the adapter
// finds, and duel for the relay. Traffic over the socket moves while pump runs, but a battle
// answer needs no pump.
class BattleNet : public ::testing::Test {
 protected:
  BattleNet() {
    net.init();
    auto& h = net.hooks();
    h.battleExists = [] { return true; };
    // Read at the time of the call, so a test can turn duel on halfway and the sends after that
    // take the relay.
    h.battleIsRealTimeDuel = [this] { return duel; };
    h.playerInBattle = [] { return true; };
    h.playerId = [] { return int64_t{1001}; };
    h.exitBattleReqId = battle::MSGID_exit_battle_REQ;
    adapter.attach(h);
    net.setIPAndPort("127.0.0.1", peer.port());
    // Connecting needs both ends polled, and the peer must hold its client before a test counts
    // frames. EXPECT is used because gtest's ASSERT macros return from the function and don't
    // compile in a constructor.
    EXPECT_TRUE(test::pollUntil([&] { return net.isConnect() && peer.hasClient(); }, [&] { pump(); }));
  }
  void pump() {
    net.poll();
    peer.poll();
  }
  void enterBattle() {
    // A failed ASSERT leaves just this helper; the test body that called it goes on.
    ASSERT_TRUE(session.enterBattle(battle::test::walkerSetup({1, 2}, {1}), steps));
    // 40 runs at the 1/12 second step come to about 3.3 seconds of battle time.
    for (int i = 0; i < 40; ++i) session.logicRunByCli();  // out of their birth
  }
  // The screen's handler of an id: keeps every body it is given.
  void screenHandles(int id) {
    // The closing true registers a battle handler, for which the adapter makes a wrapper; the duel
    // envelope handler in the last test goes without it.
    net.registerMsg(
        id, [this](int32_t, uint32_t, int32_t msgId, MsgData& body) { heard.emplace_back(msgId, body); }, nullptr,
        true);
  }

  test::VirtualRuntime runtime;
  test::ScriptedTcpPeer peer;
  CQzNetModule module;
  // Is built from module, so module has to be declared before it.
  Network net{module};
  battle::BSBattle session;
  battle::FixedStepSource steps{1.0 / 12.0};
  // False makes the adapter's session lookup give null. The battleExists hook is separate and
  // stays true until a test replaces it, so the two refusals can be tested apart.
  bool haveBattle = true;
  bool duel = false;
  // Ids passed to the adapter's second callback, one entry per registration, repeats included.
  std::vector<int> replayMap;
  BattleNetAdapter adapter{[this] { return haveBattle ? &session : nullptr; },
                           [this](int id, const battle::BattleMsgHandler&) { replayMap.push_back(id); }};
  std::vector<std::pair<int, MsgData>> heard;
};

TEST_F(BattleNet, AScreenRequestIsAnsweredThroughItsWrapperBeforeTheSendReturns) {
  enterBattle();
  screenHandles(MSGID_move_ACK);
  EXPECT_TRUE(adapter.hasWrapper(MSGID_move_ACK));
  EXPECT_EQ(replayMap, (std::vector<int>{MSGID_move_ACK}));
  struct Case {
    double x;
    int code;
  };
  // An x of 500 is accepted with ErrCode 0 and 5000 is refused with 1; both answers carry the
  // requested x back. No pump runs between send and check, so the answer must have come inside
  // sendBattleMsg.
  for (const Case& c : {Case{500, 0}, Case{5000, 1}}) {
    MsgData move = {{"PID", 1001}, {"ID", 1}, {"Pos", {{"x", c.x}, {"y", 100}}}};
    heard.clear();
    net.sendBattleMsg(MSGID_move_REQ, move);
    ASSERT_EQ(heard.size(), 1u) << c.x;
    EXPECT_EQ(heard[0].first, MSGID_move_ACK);
    EXPECT_EQ(heard[0].second["ErrCode"], c.code) << c.x;
    EXPECT_EQ(heard[0].second["Pos"]["x"], c.x);
  }
  // Nothing of the battle band went to the game server.
  pump();
  EXPECT_TRUE(peer.frames().empty());
}

TEST_F(BattleNet, BadBodiesAndRequestsWithoutABattleAreDroppedWithALine) {
  enterBattle();
  screenHandles(MSGID_move_ACK);
  struct Case {
    MsgData body;
    const char* line;
  };
  // One fault per body: a text for a nested number, an ID below its range, and a text for PID,
  // whose limits are plus and minus 2 to the 53rd, the range in which a double holds every whole
  // number. The line names the field by its path, as in Pos.x.
  const Case cases[] = {
      {{{"PID", 1001}, {"ID", 1}, {"Pos", {{"x", "far"}, {"y", 1}}}},
       "BNet dealReq:501: field Pos.x: expected a number, found a text"},
      {{{"PID", 1001}, {"ID", -1}, {"Pos", {{"x", 1}, {"y", 1}}}},
       "BNet dealReq:501: field ID: expected a whole number from 0 to 9999, found a number"},
      {{{"PID", "me"}, {"ID", 1}, {"Pos", {{"x", 1}, {"y", 1}}}},
       "BNet dealReq:501: field PID: expected a whole number from -9007199254740992 to 9007199254740992, found a "
       "text"},
  };
  for (const Case& c : cases) {
    // Made anew in each round, so the comparison sees the one line of this case.
    orv::test::LogCapture log;
    MsgData body = c.body;
    net.sendBattleMsg(MSGID_move_REQ, body);
    EXPECT_EQ(log.errors(), (std::vector<std::string>{c.line}));
  }
  EXPECT_TRUE(heard.empty());
  // battleExists still answers true, so the request passes Network and is dropped in the adapter,
  // as the prefix of the line shows.
  haveBattle = false;
  orv::test::LogCapture log;
  MsgData move = {{"PID", 1001}, {"ID", 1}, {"Pos", {{"x", 500}, {"y", 100}}}};
  net.sendBattleMsg(MSGID_move_REQ, move);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"BattleNetAdapter: battle message 501 without a battle is dropped"}));
}

TEST_F(BattleNet, APlainSendOfTheBandReachesTheBattleAndNeverTheWireAsItIs) {
  enterBattle();
  screenHandles(MSGID_move_ACK);
  std::vector<int> spinners;
  // The list must stay empty to the end of the test, even after the send that asks for a spinner
  // with true.
  net.hooks().showSpinner = [&](int id) { spinners.push_back(id); };
  const std::string text = R"({"PID":1001,"ID":1,"Pos":{"x":500,"y":100}})";
  const MsgData move = MsgData::parse(text);
  struct Case {
    const char* label;
    std::function<void()> send;
  };
  const Case cases[] = {
      {"record, spinner by default", [&] { net.sendMsg(MSGID_move_REQ, move); }},
      {"record, spinner asked", [&] { net.sendMsg(MSGID_move_REQ, move, true); }},
      {"text", [&] { net.sendMsg(MSGID_move_REQ, text); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    heard.clear();
    c.send();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, MSGID_move_ACK);
    EXPECT_EQ(heard[0].second["ErrCode"], 0);
    EXPECT_EQ(heard[0].second["Pos"]["x"], 500);
  }
  EXPECT_EQ(move, MsgData::parse(text));  // the caller's record is not the engine's to change

  // Refused with a line: text that is no record, and any send without a battle.
  heard.clear();
  {
    orv::test::LogCapture log;
    // The text breaks off after the colon, which makes the 7 bytes the decoder reports. Network
    // then adds its own refusal, so two lines come in this order.
    net.sendMsg(MSGID_move_REQ, std::string("{\"PID\":"));
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"CJson decode: invalid JSON (7 bytes)",
                                                      "NetworkM.sendMsg: battle message 501 refused; its body is no JSON record"}));
  }
  // Here the hook changes and not haveBattle, so Network itself refuses, for a record and a text
  // alike, with one line each.
  net.hooks().battleExists = [] { return false; };
  {
    orv::test::LogCapture log;
    net.sendMsg(MSGID_move_REQ, move);
    net.sendMsg(MSGID_move_REQ, text, false);
    const std::string line = "NetworkM.sendMsg: battle message 501 without a battle is refused";
    EXPECT_EQ(log.errors(), (std::vector<std::string>{line, line}));
  }
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(spinners.empty());

  // A real-time duel takes it through the relay, as the battle screen's own sends.
  net.hooks().battleExists = [] { return true; };
  duel = true;
  net.sendMsg(MSGID_move_REQ, move);
  net.sendMsg(800, std::string("{}"), false);  // past the band: as it is
  ASSERT_TRUE(test::pollUntil([&] { return peer.frames().size() >= 2; }, [&] { pump(); }));
  // The condition can't come true, so this polls for the full 0.3 seconds and its result is
  // ignored. A stray third frame gets time to arrive before the exact count is checked.
  test::pollUntil([] { return false; }, [&] { pump(); }, 0.3);
  ASSERT_EQ(peer.frames().size(), 2u);
  EXPECT_EQ(peer.frames()[0].msgID, msgid_P_PVPB_DATA_REQ);
  EXPECT_EQ(MsgData::parse(peer.frames()[0].body), (MsgData{{"MsgID", MSGID_move_REQ}, {"Msg", move}}));
  EXPECT_EQ(peer.frames()[1].msgID, 800);
  EXPECT_TRUE(spinners.empty());
}

TEST_F(BattleNet, WrappersRegisteredBeforeTheBattleReachALaterSessionAndTheLastOneHolds) {
  haveBattle = false;
  screenHandles(MSGID_change_state_NTF);
  int replaced = 0;
  net.registerMsg(
      MSGID_move_ACK, [&](int32_t, uint32_t, int32_t, MsgData&) { ++replaced; }, nullptr, true);
  screenHandles(MSGID_move_ACK);  // replaces the one before
  // A registration is reported even when it is replaced later, so MSGID_move_ACK stands here
  // twice.
  EXPECT_EQ(replayMap, (std::vector<int>{MSGID_change_state_NTF, MSGID_move_ACK, MSGID_move_ACK}));
  haveBattle = true;
  // Hands the kept wrappers to the session. It has to come before enterBattle, since the walk-in's
  // state changes are delivered while the battle enters and runs.
  adapter.installInto(session);
  enterBattle();
  EXPECT_FALSE(heard.empty());  // the walk-in's states reached the screen
  heard.clear();
  MsgData move = {{"PID", 1001}, {"ID", 1}, {"Pos", {{"x", 500}, {"y", 100}}}};
  net.sendBattleMsg(MSGID_move_REQ, move);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].first, MSGID_change_state_NTF);  // the walk begins, then the answer
  EXPECT_EQ(heard[1].first, MSGID_move_ACK);
  EXPECT_EQ(replaced, 0);
}

TEST_F(BattleNet, DuelEnvelopesPassOnlyBattleNotificationsWithWellTypedBodies) {
  enterBattle();
  screenHandles(MSGID_change_state_NTF);
  screenHandles(MSGID_move_ACK);
  // A valid state change: the envelopes that reuse it and are dropped fail by their own fields,
  // not by this body.
  const MsgData state = {{"PID", 0}, {"ID", 1}, {"Pos", {{"x", 900}, {"y", 150}}}, {"PTID", 1001}, {"TID", 1},
                         {"State", "trace"}};
  struct Case {
    MsgData envelope;
    bool passes;
  };
  // A missing ErrCode counts as success, while 3 or the text "0" stops the envelope. An ErrCode
  // inside Msg belongs to the notification and passes, as the move answer with 1 shows. The body
  // is checked as deep as Pos.x.
  const Case cases[] = {
      {{{"ErrCode", 0}, {"MsgID", MSGID_change_state_NTF}, {"Msg", state}}, true},
      {{{"MsgID", MSGID_move_ACK}, {"Msg", {{"ErrCode", 1}, {"PID", 1001}, {"ID", 1}}}}, true},
      {{{"ErrCode", 3}, {"MsgID", MSGID_change_state_NTF}, {"Msg", state}}, false},
      {{{"ErrCode", "0"}, {"MsgID", MSGID_change_state_NTF}, {"Msg", state}}, false},
      {{{"MsgID", MSGID_move_REQ}, {"Msg", state}}, false},  // a request, not a notification
      {{{"MsgID", 1007}, {"Msg", state}}, false},
      {{{"Msg", state}}, false},
      {{{"MsgID", MSGID_change_state_NTF}, {"Msg", "trace"}}, false},
      {{{"MsgID", MSGID_change_state_NTF}}, false},
      {{{"MsgID", MSGID_change_state_NTF}, {"Msg", {{"PID", 0.5}, {"ID", 1}}}}, false},
      {{{"MsgID", MSGID_change_state_NTF}, {"Msg", {{"PID", 0}, {"Pos", {{"x", "a"}, {"y", 1}}}}}}, false},
      {{{"MsgID", MSGID_change_state_NTF}, {"Msg", {{"PID", 0}, {"Pos", MsgData::array({{{"x", 1}}})}}}}, false},
      {MsgData::array(), false},
  };
  for (const Case& c : cases) {
    heard.clear();
    orv::test::LogCapture log;
    adapter.dealLadderEnvelope(c.envelope);
    EXPECT_EQ(heard.size(), c.passes ? 1u : 0u) << c.envelope.dump();
    // A passed envelope must log nothing, and a dropped one must leave at least one line.
    EXPECT_EQ(log.lines().empty(), c.passes) << c.envelope.dump();
  }

  // From the duel server itself: the screen's envelope handler hands it on.
  duel = true;
  heard.clear();
  // Registered without the closing true, so it hears a message from the game server; sid and
  // serial are handed on with the envelope.
  net.registerMsg(
      msgid_P_PVPB_DATA_NTF,
      [this](int32_t sid, uint32_t serial, int32_t, MsgData& env) { adapter.dealLadderEnvelope(env, sid, serial); },
      nullptr);
  peer.sendFrame(msgid_P_PVPB_DATA_NTF, 1, MsgData{{"MsgID", MSGID_change_state_NTF}, {"Msg", state}}.dump());
  ASSERT_TRUE(test::pollUntil([&] { return !heard.empty(); }, [&] { pump(); }));
  EXPECT_EQ(heard[0].second, state);
}

}  // namespace
}  // namespace orv::app
