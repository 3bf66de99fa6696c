// What the session does with what a bad server sends: an id nobody
// registered, a frame that arrives in two halves, a connection closed in the
// middle of a reply, and a reply whose fields are of the wrong type.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/network/MsgID.h"
#include "app/session/SessionFixture.h"
#include "support/LogCapture.h"

namespace orv::app::session_test {
namespace {

struct Owner : MsgOwner {
  void registerMsg(int) override {}
};

using BadInput = SessionFixture;

TEST_F(BadInput, AnUnknownIdIsDroppedAndAHalvedFrameStillArrivesWhole) {
  ASSERT_TRUE(connect());
  Owner owner;
  std::vector<std::string> seen;
  NetworkM->registerMsg(MsgID::msgid_P_CHG_MID_ACK, [&](int32_t, uint32_t, int32_t, MsgData& d) { seen.push_back(d.dump()); },
                        &owner);
  peer.sendFrame(4321, 1, R"({"ErrCode":0})");  // nobody's
  const std::string frame = orv::test::encodePeerFrame(MsgID::msgid_P_CHG_MID_ACK, 2, R"({"ErrCode":0,"MID":4})");
  peer.sendRaw(frame.substr(0, 7));
  pumpFor(0.1);
  EXPECT_TRUE(seen.empty());
  peer.sendRaw(frame.substr(7));
  ASSERT_TRUE(until([&] { return !seen.empty(); }));
  EXPECT_EQ(seen, std::vector<std::string>{R"({"ErrCode":0,"MID":4})"});
  EXPECT_TRUE(NetworkM->isConnect());
  EXPECT_TRUE(events.empty());
}

TEST_F(BadInput, TheServerClosingInTheMiddleOfAReplyIsALostConnection) {
  ASSERT_TRUE(connect());
  Owner owner;
  int handled = 0;
  NetworkM->registerMsg(MsgID::msgid_P_CHG_MID_ACK, [&](int32_t, uint32_t, int32_t, MsgData&) { ++handled; }, &owner);
  const std::string frame = orv::test::encodePeerFrame(MsgID::msgid_P_CHG_MID_ACK, 2, R"({"ErrCode":0,"MID":4})");
  peer.sendRaw(frame.substr(0, frame.size() - 3));
  peer.closeClient();
  ASSERT_TRUE(until([&] { return !events.empty(); }));
  EXPECT_EQ(eventNames(), std::vector<std::string>{"DISCONNECT"});
  EXPECT_EQ(handled, 0);
  EXPECT_NE(reconnect->reconnectPromptPanel(), nullptr);
}

TEST_F(BadInput, AReEntryReplyOfTheWrongShapeChangesNothing) {
  ASSERT_TRUE(connect());
  NetworkM->disconnect();
  NetworkM->sendMsg(MsgID::msgid_P_SET_NICKNAME_REQ, std::string(R"({"Name":"kept"})"));
  ASSERT_TRUE(connect());
  for (const char* reply : {R"({"ErrCode":"0"})", R"({"ErrCode":0.5})", "[0]", "{not json"}) {
    SCOPED_TRACE(reply);
    // A fresh connection each time: re-entries that never succeed stop after three.
    NetworkM->disconnect();
    ASSERT_TRUE(connect());
    peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", reply);
    orv::test::LogCapture logs;
    reconnect->reEnterGS();
    ASSERT_TRUE(until([&] { return logs.contains("re-entry reply") || logs.contains("data is nil") ||
                                   logs.contains("ErrCode"); }));
    pumpFor(0.1);
    EXPECT_TRUE(NetworkM->lastSendMsg()) << "the held request stays";
    EXPECT_TRUE(peer.framesNamed("msgid_P_SET_NICKNAME_REQ").empty());
  }
}

}  // namespace
}  // namespace orv::app::session_test
