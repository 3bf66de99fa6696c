// What the session holds while it is down, what it resends after the
// re-entry, the battle band's only way to the wire, and choosing the zone's
// game server.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/network/MsgID.h"
#include "app/session/SessionFixture.h"
#include "support/LogCapture.h"

namespace orv::app::session_test {
namespace {

using Held = SessionFixture;

// The eight rows are every combination of spinner, message and connection, and only one expects a
// held request: spinner asked for, nickname message, connection down. The other seven each change
// at least one of the three and must leave nothing behind.
TEST_F(Held, OnlyASpinnerRequestOtherThanTheEnterGameIsHeldWhileDown) {
  struct Case {
    bool spinner;
    int msgID;
    bool connected;
    bool held;
  };
  const int enter = MsgID::msgid_P_ENTERGS_REQ, nick = MsgID::msgid_P_SET_NICKNAME_REQ;
  const Case cases[] = {
      {true, nick, false, true},   {true, enter, false, false}, {false, nick, false, false},
      {false, enter, false, false}, {true, nick, true, false},   {true, enter, true, false},
      {false, nick, true, false},  {false, enter, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "spinner " << c.spinner << " id " << c.msgID << " up " << c.connected);
    // The first row leaves a held request. Without this clearing, the second row would still find
    // it and fail, although its own enter-game request was not held.
    NetworkM->clearLastSendMsg();
    // The rows that are down come first and the ones that are up last, but each row sets its own
    // connection state, so the table can be reordered.
    if (c.connected) ASSERT_TRUE(connect());
    else NetworkM->disconnect();
    NetworkM->sendMsg(c.msgID, std::string(R"({"Name":"x"})"), c.spinner);
    // This has to be an ASSERT: the lines below dereference the optional, which is undefined when
    // it is empty.
    ASSERT_EQ(NetworkM->lastSendMsg().has_value(), c.held);
    if (c.held) {
      EXPECT_EQ(NetworkM->lastSendMsg()->msgID, c.msgID);
      EXPECT_EQ(NetworkM->lastSendMsg()->byNeedTimeoutFlag, 1);
    }
  }
}

// The session has one slot for a held request, so "second" overwrites "first" and the earlier
// request is lost. The resend hangs on the enter-game reply with ErrCode 0 and not on the
// connection alone, which is why the peer's answer is scripted before anything is sent.
TEST_F(Held, OfTwoRequestsSentWhileDownOnlyTheLaterIsResentAndOnlyOnce) {
  ASSERT_TRUE(connect());
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", R"({"ErrCode":0,"SvrTime":1767225700})");
  NetworkM->disconnect();
  NetworkM->sendMsg(MsgID::msgid_P_SET_NICKNAME_REQ, std::string(R"({"Name":"first"})"));
  NetworkM->sendMsg(MsgID::msgid_P_SET_NICKNAME_REQ, std::string(R"({"Name":"second"})"));
  NetworkM->sendMsg(MsgID::msgid_P_CHG_MID_REQ, std::string(R"({"MID":4})"), false);  // no spinner: never resent
  ASSERT_TRUE(connect());
  reconnect->reEnterGS();
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_SET_NICKNAME_REQ").empty(); }));
  auto nick = peer.framesNamed("msgid_P_SET_NICKNAME_REQ");
  ASSERT_EQ(nick.size(), 1u);
  EXPECT_EQ(nick[0].body, R"({"Name":"second"})");
  // The resend empties the slot. That is what keeps the second re-entry further down from sending
  // the name again.
  EXPECT_FALSE(NetworkM->lastSendMsg());
  // The next successful re-entry has nothing left to resend.
  ASSERT_TRUE(until([&] { return reconnect->reEntriesInARow() == 0; }));
  // The wait above brings the counter back to 0 first, so the 1 expected next can only come from
  // this call. The wait after it sees the counter fall to 0 again once the successful reply is
  // handled.
  reconnect->reEnterGS();
  EXPECT_EQ(reconnect->reEntriesInARow(), 1);
  ASSERT_TRUE(until([&] { return reconnect->reEntriesInARow() == 0; }));
  // A frame that must not come can only be looked for after some time has passed. Counting at once
  // would pass even if a second resend were on its way.
  pumpFor();
  EXPECT_EQ(peer.framesNamed("msgid_P_SET_NICKNAME_REQ").size(), 1u);
  EXPECT_TRUE(peer.framesNamed("msgid_P_CHG_MID_REQ").empty());
}

// The counterpart of the test above: the connection is back and the re-entry is answered, but with
// code 40, so the request stays in its slot, unsent and with its body unchanged.
TEST_F(Held, AReEntryAnsweredWithAnErrorKeepsTheHeldRequest) {
  ASSERT_TRUE(connect());
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", R"({"ErrCode":40})");
  NetworkM->disconnect();
  NetworkM->sendMsg(MsgID::msgid_P_SET_NICKNAME_REQ, std::string(R"({"Name":"kept"})"));
  ASSERT_TRUE(connect());
  reconnect->reEnterGS();
  // This only shows that the request reached the peer. The reply still has to travel back and be
  // handled, which the pumping after it allows for.
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_ENTERGS_REQ").size() == 1; }));
  pumpFor();
  EXPECT_TRUE(peer.framesNamed("msgid_P_SET_NICKNAME_REQ").empty());
  ASSERT_TRUE(NetworkM->lastSendMsg());
  EXPECT_EQ(NetworkM->lastSendMsg()->msg, R"({"Name":"kept"})");
  EXPECT_TRUE(boxes().empty());  // nothing shown
}

// The ids 500 and 799 are the two ends of the refused band and 800 is the first id beyond it, so a
// bound that is off by one shows up here.
TEST_F(Held, TheBattleBandNeverGoesOutThroughThePlainSend) {
  ASSERT_TRUE(connect());
  orv::test::LogCapture logs;
  // No battle runs here: the band's records are refused, whatever the form.
  for (int id : {599, 500, 799}) NetworkM->sendMsg(id, std::string(R"({"PID":1})"), false);
  // This is the overload that takes a MsgData instead of a string. Together with the 599 from the
  // loop it makes the two log lines counted next.
  NetworkM->sendMsg(599, MsgData{{"PID", 1}});
  EXPECT_EQ(std::count(logs.errors().begin(), logs.errors().end(),
                       "NetworkM.sendMsg: battle message 599 without a battle is refused"),
            2);
  EXPECT_TRUE(logs.contains("battle message 500 without a battle is refused"));
  EXPECT_FALSE(MumPanel::isShown());  // the refused send asked for the spinner, and none came
  NetworkM->sendMsg(800, std::string("{}"), false);  // just past the band
  ASSERT_TRUE(until([&] { return !peer.frames().empty(); }));
  pumpFor();
  // The frames of one connection arrive in order, so a band record that had slipped out earlier
  // would stand in front of the 800 and make the size more than 1.
  ASSERT_EQ(peer.frames().size(), 1u);
  EXPECT_EQ(peer.frames()[0].msgID, 800);
  // Without a battle a band record has nowhere to go.
  MsgData rec = {{"PID", 1}};
  // The battle send logs "dropped" where the plain send logs "refused", so the log tells which of
  // the two paths a record took.
  NetworkM->sendBattleMsg(599, rec);
  EXPECT_TRUE(logs.contains("battle message 599 without a battle is dropped"));
}

// The first half sets the address that is already connected, the second a different port on the
// same host. The port alone must be enough to open a new connection.
TEST_F(Held, SettingTheConnectedAddressAgainOpensNothingNew) {
  ASSERT_TRUE(connect());
  const int opened = NetworkM->connectionsOpened();
  // Set to true by hand so that the clearing done by the next call can be seen.
  NetworkM->notPromptDist = true;
  NetworkM->setIPAndPort("127.0.0.1", peer.port());
  EXPECT_FALSE(NetworkM->notPromptDist);  // every zone choice clears the silence
  pumpFor();
  EXPECT_EQ(NetworkM->connectionsOpened(), opened);
  EXPECT_EQ(peer.acceptedCount(), 1);
  EXPECT_TRUE(NetworkM->isConnect());

  orv::test::ScriptedTcpPeer other;
  NetworkM->setIPAndPort("127.0.0.1", other.port());
  EXPECT_EQ(NetworkM->connectionsOpened(), opened + 1);
  // This peer is local to the test and the fixture's pump does not know it, so the loop polls it
  // as well.
  ASSERT_TRUE(orv::test::pollUntil([&] { return other.hasClient() && NetworkM->isConnect(); }, [&] {
    pump();
    other.poll();
  }));
  EXPECT_EQ(NetworkM->ipGS(), "127.0.0.1");
  EXPECT_EQ(NetworkM->portGs(), other.port());
}

#ifdef ORVANE_DEV_TOOLS
// The address given to setIPAndPort is replaced by the one in testZone(), and portGs() then
// reports the port really used, not 33001. The zone has to be set before the call.
TEST_F(Held, InTestServerModeAnyZoneLeadsToTheTestServer) {
  testZone() = TestZone{true, "127.0.0.1", peer.port()};
  NetworkM->setIPAndPort("10.1.2.3", 33001);
  EXPECT_TRUE(until([&] { return NetworkM->isConnect() && peer.hasClient(); }));
  EXPECT_EQ(NetworkM->portGs(), peer.port());
  // The test zone outlives the test, so it is put back for those that follow. The checks above are
  // EXPECTs, so this line is reached even when they fail.
  testZone() = TestZone{};
}
#endif

}  // namespace
}  // namespace orv::app::session_test
