/*
 * Drives Network over a real loopback connection to a scripted peer and checks what is sent, what
 * reaches a handler and what the player is shown. The hooks write into a string log, so the order
 * of spinner, sound and prompt can be compared as a list. Tests register handlers, send or reply,
 * and call pump() to give both ends a turn. Time-outs run on a virtual clock that the tests move
 * by hand. Battle messages are followed through the battle hooks as well as over the socket.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/network/MsgID.h"
#include "native/QzNetEvent.h"
#include "native/QzNetModule.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/VirtualRuntime.h"

namespace orv::app {
namespace {

// Plays the screen that a handler belongs to. Network reports each registered id back to the
// owner, and the vector keeps them in order.
struct RecordingOwner : MsgOwner {
  void registerMsg(int id) override { ids.push_back(id); }
  std::vector<int> ids;
};

// A real loopback game server, our own session module, and hooks that record.
class NetworkService : public ::testing::Test {
 protected:
  NetworkService() {
    net.init();
    auto& h = net.hooks();
    h.showSpinner = [this](int id) { log.push_back("spin " + std::to_string(id)); };
    h.hideSpinner = [this](std::optional<int> id) {
      log.push_back("hide " + (id ? std::to_string(*id) : std::string("any")));
    };
    h.openErrorPrompt = [this](std::optional<int> code, std::function<void()>) {
      log.push_back("prompt " + (code ? std::to_string(*code) : std::string("unknown")));
    };
    h.playSound = [this](const std::string& f, const MsgOwner*) { log.push_back("sound " + f); };
    h.reEnterGS = [this] { log.push_back("reenter"); };
    h.onConnectionEvent = [this](const Network::ConnectionEvent& ev) { events.push_back(ev.msgID); };
    net.setIPAndPort("127.0.0.1", peer.port());
    // Both ends must agree: Network may count as connected before the peer has taken the client,
    // and frames are read on the peer's side.
    EXPECT_TRUE(test::pollUntil([&] { return net.isConnect() && peer.hasClient(); }, [&] { pump(); }));
    // Connecting may itself leave entries, so both records are emptied and a test can compare them
    // from the start.
    log.clear();
    events.clear();
  }
  void pump() {
    net.poll();
    peer.poll();
  }
  // Waits until the peer has seen `n` frames.
  bool peerSees(size_t n) {
    // The frames pile up over the whole test, so n is the total so far and not the number of new
    // ones: a second message is awaited with 2.
    return test::pollUntil([&] { return peer.frames().size() >= n; }, [&] { pump(); });
  }
  void reply(int id, const std::string& body) {
    peer.sendFrame(id, 1, body);
    size_t before = handled;
    // Waits for a handler call or a log entry, because a reply stopped by the error gate reaches
    // no handler but does leave its "hide" entry. The pump after it gives both ends one more turn.
    test::pollUntil([&] { return handled > before || !log.empty(); }, [&] { pump(); }, 1.0);
    pump();
  }
  MsgHandler counting() {
    return [this](int32_t, uint32_t, int32_t, MsgData&) { ++handled; };
  }

  test::VirtualRuntime runtime;
  test::ScriptedTcpPeer peer;
  CQzNetModule module;
  // net is built from module, so module has to be declared before it: members are built in this
  // order and destroyed in reverse.
  Network net{module};
  std::vector<std::string> log;
  std::vector<int> events;
  size_t handled = 0;
};

TEST_F(NetworkService, SpinnerFlagDecidesTheSpinnerAndTheSendTimeOut) {
  // Without the third argument the message counts as one the player waits for: it shows the
  // spinner, raises both counters and is watched for a time-out.
  net.sendMsg(1007, std::string(R"({"MID":3})"));
  ASSERT_TRUE(peerSees(1));
  EXPECT_EQ(peer.frames()[0].msgID, 1007);
  EXPECT_EQ(peer.frames()[0].body, R"({"MID":3})");
  EXPECT_EQ(log, (std::vector<std::string>{"spin 1007"}));
  EXPECT_EQ(net.requestsSent(), 1u);
  EXPECT_EQ(net.waitedRequestsSent(), 1u);
  // Moves the virtual clock past the send time-out in one step, without real waiting; the pump
  // then lets Network notice it.
  runtime.clock.advance(10.5);
  pump();
  EXPECT_EQ(events, (std::vector<int>{QzNetEvent::SendTimeout}));

  log.clear();
  events.clear();
  net.sendMsg(1021, std::string(R"({"Ext":0})"), false);
  ASSERT_TRUE(peerSees(2));
  // A background refresh is a request sent, not one the player waits for.
  EXPECT_EQ(net.requestsSent(), 2u);
  EXPECT_EQ(net.waitedRequestsSent(), 1u);
  // The same 10.5 now brings no event, so the flag switches off the time-out as well as the
  // spinner.
  runtime.clock.advance(10.5);
  pump();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(NetworkService, ReplyAsksTheSpinnerToHideForItsOwnId) {
  RecordingOwner owner;
  net.registerMsg(1008, counting(), &owner);
  net.registerMsg(1006, counting(), &owner);
  EXPECT_EQ(owner.ids, (std::vector<int>{1008, 1006}));
  reply(1006, R"({"ErrCode":0})");
  reply(1008, R"({"ErrCode":0})");
  // No request was sent for either id, so it is the arrival of a reply that asks for the hiding,
  // with the reply's own id.
  EXPECT_EQ(log, (std::vector<std::string>{"hide 1006", "hide 1008"}));
  EXPECT_EQ(handled, 2u);
}

TEST_F(NetworkService, ErrorGateDependsOnTakesErrors) {
  struct Case {
    const char* name;
    std::string body;
    bool takesErrors;
    std::vector<std::string> expectLog;
    size_t expectHandled;
  };
  const std::string sound = std::string("sound ") + Network::kErrorSound;
  // With an error code the takesErrors flag chooses between the handler and the sound with a
  // prompt. Code 5 goes past both, even with the flag set, and leads to entering the game server
  // again under the spinner of 1003. Code 0 and an absent code go to the handler.
  std::vector<Case> cases = {
      {"error without DEF", R"({"ErrCode":40})", false, {"hide 1016", sound, "prompt 40"}, 0},
      {"error with DEF", R"({"ErrCode":40})", true, {"hide 1016"}, 1},
      {"no such player", R"({"ErrCode":5})", true, {"hide 1016", "spin 1003", "reenter"}, 0},
      {"success", R"({"ErrCode":0,"X":1})", false, {"hide 1016"}, 1},
      {"absent code", R"({"X":1})", false, {"hide 1016"}, 1},
  };
  RecordingOwner owner;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    handled = 0;
    // Registering the id again swaps the flag for this case, since the last registration is the
    // one in force.
    net.registerMsg(1016, counting(), &owner, c.takesErrors);
    reply(1016, c.body);
    EXPECT_EQ(log, c.expectLog);
    EXPECT_EQ(handled, c.expectHandled);
  }
}

// ErrCode comes from the server: only a whole number of the int range is a
// code. Anything else is logged and gated as an error without a known code,
// so neither a cut-down code (2^32 + 40 is no 40) nor a text "5" acts as one.
TEST_F(NetworkService, UnreadableErrCodeIsAnUnknownError) {
  const std::string sound = std::string("sound ") + Network::kErrorSound;
  const std::vector<std::string> unknown = {"hide 1016", sound, "prompt unknown"};
  const std::vector<std::string> handledOnly = {"hide 1016"};
  struct Case {
    std::string errCode;
    std::vector<std::string> expectLog;
    size_t expectHandled;
  };
  // The text is pasted into the JSON as it stands, so "\"5\"" arrives as a string and "5.0" as a
  // number. Both ends of the int range still count as codes, and 2147483648 is one too many. A
  // whole number written with a fraction is accepted: 40.0 prompts as 40, 5.0 enters again and
  // -0.0 is a success.
  std::vector<Case> cases = {
      {"1e300", unknown, 0},
      {"-1e300", unknown, 0},
      {"\"NaN\"", unknown, 0},
      {"\"5\"", unknown, 0},
      {"9223372036854775807", unknown, 0},
      {"-9223372036854775808", unknown, 0},
      {"9223372036854775808.0", unknown, 0},
      {"18446744073709551615", unknown, 0},
      {"4294967336", unknown, 0},
      {"2147483648", unknown, 0},
      {"40.5", unknown, 0},
      {"true", unknown, 0},
      {"false", unknown, 0},
      {"null", unknown, 0},
      {"{\"ErrCode\":40}", unknown, 0},
      {"[0]", unknown, 0},
      {"40.0", {"hide 1016", sound, "prompt 40"}, 0},
      {"2147483647", {"hide 1016", sound, "prompt 2147483647"}, 0},
      {"-2147483648", {"hide 1016", sound, "prompt -2147483648"}, 0},
      {"5.0", {"hide 1016", "spin 1003", "reenter"}, 0},
      {"0.0", handledOnly, 1},
      {"-0.0", handledOnly, 1},
  };
  RecordingOwner owner;
  net.registerMsg(1016, counting(), &owner);
  for (auto& c : cases) {
    SCOPED_TRACE(c.errCode);
    log.clear();
    handled = 0;
    test::LogCapture logs;
    reply(1016, R"({"X":1,"ErrCode":)" + c.errCode + "}");
    EXPECT_EQ(log, c.expectLog);
    EXPECT_EQ(handled, c.expectHandled);
    // Checks both directions: the log line must be there for the unknown codes and must be absent
    // for the readable ones.
    EXPECT_EQ(logs.contains("NetworkM message 1016: field ErrCode"), c.expectLog == unknown);
  }
  // A handler that takes errors sees the reply as it came, with no prompt.
  net.registerMsg(1016, counting(), &owner, true);
  log.clear();
  handled = 0;
  reply(1016, R"({"ErrCode":1e300})");
  EXPECT_EQ(log, handledOnly);
  EXPECT_EQ(handled, 1u);
  // A body that is no object has no code at all: it reaches the handler.
  net.registerMsg(1016, counting(), &owner);
  for (const char* body : {"[40]", "40", "\"x\""}) {
    log.clear();
    handled = 0;
    reply(1016, body);
    EXPECT_EQ(handled, 1u) << body;
  }
}

TEST_F(NetworkService, LastRegistrationWinsAndOnlyItsOwnerCanRemoveIt) {
  test::LogCapture logs;
  RecordingOwner first, second;
  int firstCalls = 0, secondCalls = 0;
  net.registerMsg(1010, [&](auto, auto, auto, MsgData&) { ++firstCalls; }, &first);
  net.registerMsg(1010, [&](auto, auto, auto, MsgData&) { ++secondCalls; }, &second);
  EXPECT_TRUE(logs.contains("NetworkM.registerMsg:消息1010已注册"));
  // Removal compares the owner, so the late exit of the first screen leaves the second one's
  // handler in place. A null owner on the next line is no wildcard either.
  net.unregisterMsg(1010, &first);  // the first screen exits later
  net.unregisterMsg(1010, nullptr);
  reply(1010, R"({"ErrCode":0})");
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(secondCalls, 1);
  net.unregisterMsg(1010, &second);
  EXPECT_FALSE(net.hasHandler(1010));
}

TEST_F(NetworkService, UndecodableReplyIsLoggedAndDroppedAfterTheSpinnerHides) {
  test::LogCapture logs;
  RecordingOwner owner;
  net.registerMsg(1012, counting(), &owner);
  reply(1012, "{not json");
  EXPECT_TRUE(logs.contains("data is nil,msgid:1012"));
  // The spinner is hidden before the body is decoded, so a broken body doesn't leave it turning.
  EXPECT_EQ(log, (std::vector<std::string>{"hide 1012"}));
  EXPECT_EQ(handled, 0u);
}

TEST_F(NetworkService, ExtraCallbackWaitsForAReplyThatReachesTheHandler) {
  RecordingOwner owner;
  net.registerMsg(1014, counting(), &owner);
  int ext = 0;
  // This callback is used once. The reply with code 40 leaves it waiting, the first success runs
  // it, and the second success finds none, so ext goes 0, 1, 1.
  net.regExtCB(1014, [&](MsgData&) { ++ext; });
  reply(1014, R"({"ErrCode":40})");
  EXPECT_EQ(ext, 0);
  reply(1014, R"({"ErrCode":0})");
  reply(1014, R"({"ErrCode":0})");
  EXPECT_EQ(ext, 1);
}

TEST_F(NetworkService, HandlerOfAVanishedOwnerIsNeverCalled) {
  auto owner = std::make_unique<RecordingOwner>();
  net.registerMsg(1018, counting(), owner.get());
  // The owner goes without unregistering. The handler captures just the fixture, so a wrong call
  // would run and show up in the count.
  owner.reset();
  reply(1018, R"({"ErrCode":0})");
  EXPECT_EQ(handled, 0u);
  EXPECT_FALSE(net.hasHandler(1018));
}

TEST_F(NetworkService, BattleBandStaysLocalOutsideRealTimeDuels) {
  std::vector<int> local;
  auto& h = net.hooks();
  // With a battle that is no real-time duel, ids 500 to 799 go to battleDealReq and leave no
  // frame. 499 and 800, just outside, go to the peer.
  h.battleExists = [] { return true; };
  h.battleIsRealTimeDuel = [] { return false; };
  h.battleDealReq = [&](int id, MsgData&) { local.push_back(id); };
  for (int id : {599, 500, 799, 499, 800}) {
    MsgData rec = {{"PID", 1}};
    net.sendBattleMsg(id, rec, false);
  }
  EXPECT_EQ(local, (std::vector<int>{599, 500, 799}));
  ASSERT_TRUE(peerSees(2));
  EXPECT_EQ(peer.frames()[0].msgID, 499);
  EXPECT_EQ(peer.frames()[1].msgID, 800);

  h.battleIsRealTimeDuel = [] { return true; };  // a ladder battle runs on the server
  MsgData rec = {{"PID", 1}};
  net.sendBattleMsg(599, rec, false);
  ASSERT_TRUE(peerSees(3));
  EXPECT_EQ(peer.frames()[2].msgID, msgid_P_PVPB_DATA_REQ);
  // The band id travels inside the body: 599 becomes MsgID and the record becomes Msg, under one
  // common outer id.
  EXPECT_EQ(MsgData::parse(peer.frames()[2].body), (MsgData{{"MsgID", 599}, {"Msg", {{"PID", 1}}}}));
}

TEST_F(NetworkService, BattleNotificationsOutsideABattleAskToLeaveIt) {
  MsgHandler fromEngine;
  auto& h = net.hooks();
  h.battleExists = [] { return true; };
  // Registering a band id hands a dispatcher to the battle engine through this hook. The test
  // keeps it and calls it as the engine would, with the message id as third argument.
  h.battleRegisterCommand = [&](int, MsgHandler d) { fromEngine = std::move(d); };
  bool inBattle = false;
  h.playerInBattle = [&] { return inBattle; };
  h.playerId = [] { return int64_t{42}; };
  h.exitBattleReqId = 543;
  RecordingOwner owner;
  net.registerMsg(600, counting(), &owner);
  // Calling an empty std::function would throw, so the test stops here if the hook was not used.
  ASSERT_TRUE(fromEngine);
  MsgData note = {{"ID", 3}};
  fromEngine(0, 0, 600, note);
  EXPECT_EQ(handled, 0u);
  ASSERT_TRUE(peerSees(1));
  EXPECT_EQ(peer.frames()[0].msgID, msgid_P_PVPB_DATA_REQ);
  // The player is not in a battle, so the note is not handed on. The exit request 543 with the
  // player's id goes out wrapped in its place.
  EXPECT_EQ(MsgData::parse(peer.frames()[0].body), (MsgData{{"MsgID", 543}, {"Msg", {{"PID", 42}}}}));

  inBattle = true;
  log.clear();
  MsgData errNote = {{"ErrCode", 12}};
  fromEngine(0, 0, 600, errNote);  // a band error without takes-errors: silently dropped
  // The error gate differs for the band: 1016 with an error gives a sound and a prompt, while 600
  // just hides the spinner.
  EXPECT_EQ(log, (std::vector<std::string>{"hide 600"}));
  fromEngine(0, 0, 600, note);
  EXPECT_EQ(handled, 1u);
}

TEST_F(NetworkService, SendWhileDisconnectedKeepsTheRequestForLater) {
  module.GetNetSession()->Disconnect();
  pump();
  net.sendMsg(1013, std::string(R"({"Name":"a"})"));
  // The request can't go out, yet it is kept with its id and its time-out flag, which is 1 because
  // the spinner was left on by default.
  ASSERT_TRUE(net.lastSendMsg());
  EXPECT_EQ(net.lastSendMsg()->msgID, 1013);
  EXPECT_EQ(net.lastSendMsg()->byNeedTimeoutFlag, 1);
}

TEST_F(NetworkService, ExitMessageHasAnEmptyBodyAndNoSpinner) {
  net.sendExitMsg();
  ASSERT_TRUE(peerSees(1));
  EXPECT_EQ(peer.frames()[0].msgID, kExitGameMsgId);
  EXPECT_EQ(peer.frames()[0].body, "");
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace orv::app
