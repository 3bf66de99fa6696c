// The connection events as the player meets them: the reconnect prompt for
// a lost, failed or timed-out connection, the send time-out box, and the
// connection made.
#include <gtest/gtest.h>

#include "app/MenuM.h"
#include "app/ScreenGlobals.h"
#include "app/common/LangM.h"
#include "app/common/HttpM.h"
#include "app/network/MsgID.h"
#include "app/session/SessionFixture.h"
#include "native/AppExit.h"
#include "support/LogCapture.h"

namespace orv::app::session_test {
namespace {

using ConnectionEvents = SessionFixture;

TEST_F(ConnectionEvents, LossErrorAndTimeOutShowTheReconnectPromptWithTheirTextAndPostTheirEvent) {
  struct Case {
    const char* label;
    std::function<void()> cause;
    std::string event;
    std::string text;
  };
  orv::test::StalledListener silent;
  const uint16_t closed = orv::test::closedLoopbackPort();
  const Case cases[] = {
      {"the server closes", [this] { peer.closeClient(); }, "DISCONNECT", "网络连接断开"},
      {"nothing listens", [closed] { NetworkM->setIPAndPort("127.0.0.1", closed); }, "ERROR", "网络错误"},
      {"the server never answers",
       [this, &silent] {
         // Once the address is set, one pump lets the attempt start before the virtual clock
         // jumps, so that the 10.5 seconds count against it and no real time is spent.
         NetworkM->setIPAndPort("127.0.0.1", silent.port());
         pump();
         runtime.clock.advance(10.5);
       },
       "CONNTIMEOUT", "连接超时"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // connect also points the client back at peer, since the second and third causes leave it at
    // another port, and drops the ESTABLISH event from the record.
    ASSERT_TRUE(connect());
    events.clear();
    MumPanel::show(MsgID::msgid_P_CHG_MID_REQ);
    c.cause();
    ASSERT_TRUE(until([&] { return !events.empty(); }));
    EXPECT_EQ(eventNames(), std::vector<std::string>{c.event});
    // The recorder stores an empty payload for an event that came without one, so these checks
    // fail in that case too.
    for (const char* field : {"sessionId", "msgSID", "msgID", "msg"}) EXPECT_TRUE(events[0].payload.contains(field));
    auto* prompt = dynamic_cast<UIMsg*>(reconnect->reconnectPromptPanel());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getParent(), scene.get());
    EXPECT_EQ(prompt->getLocalZOrder(), MAXPRIORITY);
    EXPECT_EQ(prompt->label().getText(), getLangTxt(c.text));
    EXPECT_EQ(prompt->buttons()[0].label, getLangTxt(" 重连网络 "));
    EXPECT_EQ(prompt->buttons()[1].label, getLangTxt(" 退出游戏 "));
    EXPECT_FALSE(MumPanel::isShown());  // whatever the spinner waited for
    // The next case must start without this prompt, so that the one it finds is its own.
    prompt->removeFromParent();
  }
}

TEST_F(ConnectionEvents, ReconnectOnThePromptConnectsAgainAndTheConnectionTakesThePromptAway) {
  ASSERT_TRUE(connect());
  peer.closeClient();
  ASSERT_TRUE(until([&] { return reconnect->reconnectPromptPanel() != nullptr; }));
  click(*reconnect->reconnectPromptPanel(), 0);
  EXPECT_EQ(reconnect->reconnectPromptPanel(), nullptr);
  // One accept came from connect and the second can only come from the tap, so a state left over
  // from the first connection does not pass.
  ASSERT_TRUE(until([&] { return NetworkM->isConnect() && peer.acceptedCount() == 2; }));
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"DISCONNECT", "ESTABLISH"}));
  EXPECT_TRUE(boxes().empty());

  peer.closeClient();
  ASSERT_TRUE(until([&] { return reconnect->reconnectPromptPanel() != nullptr; }));
  // The exit request is global, so it is cleared before the tap to make the check mean something
  // and afterwards to keep it from later tests.
  clearExitRequest();
  click(*reconnect->reconnectPromptPanel(), 1);
  EXPECT_TRUE(exitRequested());
  clearExitRequest();
}

TEST_F(ConnectionEvents, NoSecondPromptNorEventWhileOneIsShownOrTheNoticesSilenceIt) {
  ASSERT_TRUE(connect());
  peer.closeClient();
  ASSERT_TRUE(until([&] { return !events.empty(); }));
  // A failed attempt while the prompt is up.
  NetworkM->setIPAndPort("127.0.0.1", orv::test::closedLoopbackPort());
  // An event that must not come cannot be waited for, so the traffic gets a short stretch of real
  // time instead.
  pumpFor();
  EXPECT_EQ(eventNames(), std::vector<std::string>{"DISCONNECT"});
  EXPECT_EQ(boxes().size(), 1u);
  reconnect->reconnectPromptPanel()->removeFromParent();

  ASSERT_TRUE(connect());
  events.clear();
  // Set only after connect, because setIPAndPort inside it clears the flag.
  NetworkM->notPromptDist = true;  // a kick-out notice is up
  peer.closeClient();
  pumpFor();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ConnectionEvents, TheCloseOfTheReturnToLoginAsksNothing) {
  ASSERT_TRUE(connect());
  MenuM->clickMainCity();
  ASSERT_FALSE(screenGlobals().MaincityUIC.expired());
  orv::test::LogCapture logs;
  MenuM->returnLogin();
  listen();  // the return dropped every listener
  pumpFor();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(boxes().empty());
  // Shows that a connection event did arrive; without it the two empty checks above would also
  // hold if nothing had happened.
  EXPECT_TRUE(logs.contains("connection event 6"));
  // The server closing on its side afterwards is no news either.
  EXPECT_FALSE(NetworkM->isConnect());
}

TEST_F(ConnectionEvents, ASendTimeOutOpensOneBoxWhoseResendSpinsForNoReply) {
  ASSERT_TRUE(connect());
  peer.drop("msgid_P_SET_NICKNAME_REQ");
  NetworkM->sendMsg(MsgID::msgid_P_SET_NICKNAME_REQ, std::string(R"({"Name":"late"})"));
  // The request must have reached the server before the clock jumps, so that its time-out is
  // already running. The frame counts in this test climb from 1 to 4 because the peer's frames are
  // not cleared in between.
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_SET_NICKNAME_REQ").size() == 1; }));
  runtime.clock.advance(10.5);
  ASSERT_TRUE(until([&] { return reconnect->sendTimeoutBox() != nullptr; }));
  auto* box = dynamic_cast<UIMsg*>(reconnect->sendTimeoutBox());
  EXPECT_EQ(box->getLocalZOrder(), Reconnect::kSendTimeoutBoxDepth);
  EXPECT_EQ(box->label().getText(), getLangTxt("发送网络消息超时"));
  EXPECT_FALSE(MumPanel::isShown());
  EXPECT_EQ(eventNames(), std::vector<std::string>{"SNDTIMEOUT"});

  // A second time-out: its event, but no second box (one time-out, one resend).
  NetworkM->sendMsg(MsgID::msgid_P_SET_NICKNAME_REQ, std::string(R"({"Name":"later"})"));
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_SET_NICKNAME_REQ").size() == 2; }));
  runtime.clock.advance(10.5);
  ASSERT_TRUE(until([&] { return events.size() == 2; }));
  EXPECT_EQ(boxes().size(), 1u);

  // The box closes on the tap, so box is not to be used after this; the checks below ask reconnect
  // instead.
  click(*box, 0);  // " 重连发送 "
  EXPECT_TRUE(MumPanel::isShown());
  EXPECT_EQ(MumPanel::msgID(), 0);
  EXPECT_EQ(reconnect->sendTimeoutBox(), nullptr);
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_SET_NICKNAME_REQ").size() == 3; }));
  // Index 2 is the resent frame. It carries the second name, so the resend takes the last request
  // sent, not the one that opened the box.
  EXPECT_EQ(peer.framesNamed("msgid_P_SET_NICKNAME_REQ")[2].body, R"({"Name":"later"})");
  // No reply closes an id-less spinner; its own time does.
  peer.sendFrame(MsgID::msgid_P_SET_NICKNAME_ACK, 9, R"({"ErrCode":0})");
  pumpFor();
  EXPECT_TRUE(MumPanel::isShown());
  runFor(6.1);
  EXPECT_FALSE(MumPanel::isShown());

  NetworkM->sendMsg(MsgID::msgid_P_SET_NICKNAME_REQ, std::string(R"({"Name":"last"})"));
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_SET_NICKNAME_REQ").size() == 4; }));
  runtime.clock.advance(10.5);
  ASSERT_TRUE(until([&] { return reconnect->sendTimeoutBox() != nullptr; }));
  click(*reconnect->sendTimeoutBox(), 1);  // " 取  消 ": only closes
  EXPECT_EQ(reconnect->sendTimeoutBox(), nullptr);
  pumpFor();
  EXPECT_EQ(peer.framesNamed("msgid_P_SET_NICKNAME_REQ").size(), 4u);
}

TEST_F(ConnectionEvents, TheFirstConnectionPostsEstablishWithoutALogin) {
  Http http;
  HttpM.install(&http);
  // With a login on record a silent login would be possible, so the empty queue checked below
  // comes from the rule and not from missing data.
  g_loginReqCache().set(LoginRequest{"10.0.0.1", "aster", "pw", "dev", "Android", 7, std::nullopt});
  NetworkM->notPromptDist = true;
  // As the login screen connects: setIPAndPort clears the silence, so set it again.
  NetworkM->setIPAndPort("127.0.0.1", peer.port());
  NetworkM->notPromptDist = true;
  // The fixture's connect is not used here, since it would clear the ESTABLISH that this test
  // waits for.
  ASSERT_TRUE(until([&] { return !events.empty(); }));
  EXPECT_EQ(eventNames(), std::vector<std::string>{"ESTABLISH"});
  EXPECT_FALSE(NetworkM->notPromptDist);
  EXPECT_EQ(http.client().pending(), 0u);  // not in the game yet: no silent login
  EXPECT_TRUE(peer.framesNamed("msgid_P_ENTERGS_REQ").empty());
  // http is a local, so it is uninstalled before it goes out of scope.
  HttpM.uninstall(&http);
}

}  // namespace
}  // namespace orv::app::session_test
