#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "native/QzNetModule.h"
#include "support/FloodingTcpPeer.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/VirtualRuntime.h"

namespace orv {
namespace {

using E = QzNetEvent;

struct Seen {
  int32_t sessionId;
  uint32_t serial;
  int32_t msgID;
  std::string body;
};

class NetSessionTest : public ::testing::Test {
 public:  // the reshaping cases below act on the fixture from lambdas
  test::VirtualRuntime rt;
  test::LogCapture logs;
  test::ScriptedTcpPeer peer;
  std::unique_ptr<CQzNetModule> net;
  std::vector<Seen> seen;

  void SetUp() override { fresh(); }

  // A new module that records every connection event.
  void fresh(QzNetConfig config = {}) {
    net = std::make_unique<CQzNetModule>(std::move(config));
    seen.clear();
    for (int32_t e = E::Disconnect; e <= E::HandlerError; ++e) record(e);
  }

  CQzNetSession& session() { return *net->GetNetSession(); }
  CQzPacketProcessor& proc() { return *session().GetQzPacketProcessor(); }
  void record(int32_t id) {
    proc().RegisterCommand(id, 0, [this](int32_t sid, uint32_t serial, int32_t msgID, const std::string& body) {
      seen.push_back({sid, serial, msgID, body});
    });
  }

  void pump() {
    if (net) net->Poll();
    peer.poll();
  }
  bool waitFor(const std::function<bool()>& done) { return test::pollUntil(done, [this] { pump(); }); }
  // Gives a wrong delivery a fair chance to show up.
  void pumpBriefly() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
    while (std::chrono::steady_clock::now() < until) {
      pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  int count(int32_t id) const {
    int n = 0;
    for (auto& s : seen) n += s.msgID == id;
    return n;
  }
  std::vector<int32_t> ids() const {
    std::vector<int32_t> out;
    for (auto& s : seen) out.push_back(s.msgID);
    return out;
  }
  int peerCount(int32_t id) const {
    int n = 0;
    for (auto& f : peer.frames()) n += f.msgID == id;
    return n;
  }

  void connectToPeer() {
    const int accepted = peer.acceptedCount();
    net->Connect("127.0.0.1", peer.port());
    ASSERT_TRUE(waitFor([&] { return count(E::Establish) > 0 && peer.acceptedCount() > accepted; }));
    ASSERT_TRUE(session().IsConnect());
    seen.clear();
  }
};

TEST_F(NetSessionTest, ConnectOutcomesArriveAsEvents) {
  struct Case {
    const char* name;
    std::string host;
    int port;
    int32_t event;
  } cases[] = {
      {"numeric address", "127.0.0.1", peer.port(), E::Establish},
      {"host name (resolver)", "localhost", peer.port(), E::Establish},
      {"closed port", "127.0.0.1", test::closedLoopbackPort(), E::Error},
      {"port 0", "127.0.0.1", 0, E::Error},
      {"port above 65535", "127.0.0.1", 70000, E::Error},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    EXPECT_FALSE(session().IsConnect());
    net->Connect(c.host, c.port);
    ASSERT_TRUE(waitFor([&] { return !seen.empty(); }));
    pumpBriefly();
    EXPECT_EQ(ids(), std::vector<int32_t>{c.event});
    EXPECT_EQ(session().IsConnect(), c.event == E::Establish);
    EXPECT_EQ(seen[0].serial, 0u);
    EXPECT_EQ(seen[0].sessionId, session().SessionId());
  }
}

TEST_F(NetSessionTest, ConnectTimesOutOnTheVirtualClock) {
  test::StalledListener silent;
  net->Connect("127.0.0.1", silent.port());
  pumpBriefly();
  rt.clock.advance(9.9);
  pumpBriefly();
  EXPECT_TRUE(seen.empty());
  rt.clock.advance(0.1);
  pump();
  EXPECT_EQ(ids(), std::vector<int32_t>{E::ConnTimeout});
  EXPECT_FALSE(session().IsConnect());
  rt.clock.advance(30);
  pumpBriefly();
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(NetSessionTest, MessagesRoundTripWithRisingSerials) {
  connectToPeer();
  record(1008);
  EXPECT_TRUE(session().Send(1007, "{\"Mid\":3}", 0));
  EXPECT_TRUE(session().Send(1009, "{\"Ext\":0}", 0));
  EXPECT_TRUE(session().Send(77, "", 0));
  ASSERT_TRUE(waitFor([&] { return peer.frames().size() == 3; }));
  const auto& f = peer.frames();
  EXPECT_EQ(f[0].msgID, 1007);
  EXPECT_EQ(f[0].body, "{\"Mid\":3}");
  EXPECT_EQ(f[2].msgID, 77);
  EXPECT_EQ(f[2].body, "");
  EXPECT_EQ(f[0].serial, 1u);
  EXPECT_LT(f[0].serial, f[1].serial);
  EXPECT_LT(f[1].serial, f[2].serial);

  peer.sendFrame(1008, 77, "{\"ErrCode\":0}");
  ASSERT_TRUE(waitFor([&] { return count(1008) == 1; }));
  EXPECT_EQ(seen[0].serial, 77u);
  EXPECT_EQ(seen[0].body, "{\"ErrCode\":0}");
  EXPECT_EQ(seen[0].sessionId, session().SessionId());
}

TEST_F(NetSessionTest, FramesSplitOrMergedArriveWhole) {
  const std::string a = test::encodePeerFrame(2001, 1, "{\"A\":1}");
  const std::string b = test::encodePeerFrame(2002, 2, "");
  const std::string c = test::encodePeerFrame(2003, 3, std::string(5000, 'z'));
  for (bool byteByByte : {true, false}) {
    SCOPED_TRACE(byteByByte ? "byte by byte" : "merged");
    fresh();
    connectToPeer();
    for (int32_t id : {2001, 2002, 2003}) record(id);
    const std::string all = a + b + c;
    if (byteByByte) {
      for (size_t i = 0; i < a.size() + b.size(); ++i) {
        peer.sendRaw(all.substr(i, 1));
        pump();
        pump();
      }
      peer.sendRaw(all.substr(a.size() + b.size()));
    } else {
      peer.sendRaw(all);
    }
    ASSERT_TRUE(waitFor([&] { return seen.size() == 3; }));
    EXPECT_EQ(ids(), (std::vector<int32_t>{2001, 2002, 2003}));
    EXPECT_EQ(seen[0].body, "{\"A\":1}");
    EXPECT_EQ(seen[1].body, "");
    EXPECT_EQ(seen[2].body, std::string(5000, 'z'));
    EXPECT_TRUE(session().IsConnect());
  }
}

TEST_F(NetSessionTest, UnreadableFramesCloseTheConnection) {
  QzNetConfig small;
  small.maxFrameBytes = 64;
  struct Case {
    const char* name;
    std::string bad;
    bool closes;
  } cases[] = {
      {"at the cap", test::encodePeerFrame(3002, 2, std::string(56, 'y')), false},
      {"one past the cap", test::encodePeerFrame(3002, 2, std::string(57, 'y')), true},
      {"huge length", test::peerFrameHeader(0xfffffff0u, 3002, 2), true},
      {"length below the header", test::peerFrameHeader(7, 3002, 2), true},
      {"zero length", test::peerFrameHeader(0, 3002, 2), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh(small);
    connectToPeer();
    record(3001);
    record(3002);
    logs.clear();
    // The good frame in front of the bad one in the same write is still delivered.
    peer.sendRaw(test::encodePeerFrame(3001, 1, "{}") + c.bad);
    ASSERT_TRUE(waitFor([&] { return seen.size() >= 2; }));
    pumpBriefly();
    if (c.closes) {
      EXPECT_EQ(ids(), (std::vector<int32_t>{3001, E::Disconnect}));
      EXPECT_FALSE(session().IsConnect());
      EXPECT_TRUE(waitFor([&] { return !peer.hasClient(); }));
      ASSERT_FALSE(logs.errors().empty());
      EXPECT_NE(logs.errors().front().find("frame"), std::string::npos);
    } else {
      EXPECT_EQ(ids(), (std::vector<int32_t>{3001, 3002}));
      EXPECT_TRUE(session().IsConnect());
    }
  }
}

TEST_F(NetSessionTest, FramesWithConnectionEventIdsAreDropped) {
  connectToPeer();
  record(4001);
  logs.clear();
  std::string all;
  for (int32_t id = E::Disconnect; id <= E::HandlerError; ++id) all += test::encodePeerFrame(id, 1, "forged");
  // The ids on either side of the event band are ordinary messages.
  all += test::encodePeerFrame(0, 2, "zero") + test::encodePeerFrame(8, 3, "eight") +
         test::encodePeerFrame(4001, 4, "{}");
  record(0);
  record(8);
  peer.sendRaw(all);
  ASSERT_TRUE(waitFor([&] { return count(4001) == 1; }));
  pumpBriefly();
  EXPECT_EQ(ids(), (std::vector<int32_t>{0, 8, 4001}));
  EXPECT_TRUE(session().IsConnect());
  EXPECT_EQ(logs.errors().size(), 7u);
  EXPECT_TRUE(logs.contains("which only connection events use"));
}

TEST_F(NetSessionTest, OutgoingBodyAboveTheCapIsRefused) {
  QzNetConfig small;
  small.maxFrameBytes = 64;
  fresh(small);
  connectToPeer();
  EXPECT_FALSE(session().Send(1007, std::string(57, 'q'), 1));
  EXPECT_TRUE(session().Send(1009, std::string(56, 'q'), 0));
  ASSERT_TRUE(waitFor([&] { return peer.frames().size() == 1; }));
  EXPECT_EQ(peer.frames()[0].msgID, 1009);
  EXPECT_TRUE(logs.contains("exceeds the frame cap"));
}

TEST_F(NetSessionTest, HeartbeatFollowsTheIntervalWhileConnected) {
  QzNetConfig cfg;
  cfg.heartbeatMsgID = 4001;
  cfg.heartbeatIntervalSecs = 10;
  fresh(cfg);
  connectToPeer();
  rt.clock.advance(9.9);
  pumpBriefly();
  EXPECT_EQ(peerCount(4001), 0);
  rt.clock.advance(0.1);
  ASSERT_TRUE(waitFor([&] { return peerCount(4001) == 1; }));
  EXPECT_EQ(peer.frames().back().body, "{\"Ext\":0}");
  rt.clock.advance(9.9);
  pumpBriefly();
  EXPECT_EQ(peerCount(4001), 1);
  rt.clock.advance(0.1);
  ASSERT_TRUE(waitFor([&] { return peerCount(4001) == 2; }));
  // Heartbeats are not the last message and never arm the send time-out.
  EXPECT_FALSE(session().ReSendLastMsg());
  rt.clock.advance(9.9);
  pumpBriefly();
  EXPECT_EQ(count(E::SendTimeout), 0);

  session().Disconnect();
  rt.clock.advance(30);
  pumpBriefly();
  EXPECT_EQ(peerCount(4001), 2);
}

// A peer that stops answering heartbeats is taken for gone: the connection is
// closed as lost once three answers in a row are missed, one heartbeat
// interval after the third unanswered heartbeat. An answer in between starts
// the count again.
TEST_F(NetSessionTest, ThreeMissedHeartbeatAnswersLoseTheConnection) {
  QzNetConfig cfg;
  cfg.heartbeatMsgID = 4001;
  cfg.heartbeatAckMsgID = 4002;
  cfg.heartbeatIntervalSecs = 10;
  fresh(cfg);
  connectToPeer();
  auto beat = [&](int expected) {
    rt.clock.advance(10);
    ASSERT_TRUE(waitFor([&] { return peerCount(4001) == expected; }));
  };
  ASSERT_NO_FATAL_FAILURE(beat(1));
  ASSERT_NO_FATAL_FAILURE(beat(2));
  peer.sendFrame(4002, 0, "{}");  // the second one is answered
  pumpBriefly();
  ASSERT_NO_FATAL_FAILURE(beat(3));
  ASSERT_NO_FATAL_FAILURE(beat(4));
  ASSERT_NO_FATAL_FAILURE(beat(5));  // the third unanswered since the answer
  rt.clock.advance(9.9);
  pumpBriefly();
  EXPECT_EQ(count(E::Disconnect), 0);
  EXPECT_TRUE(session().IsConnect());
  rt.clock.advance(0.1);
  ASSERT_TRUE(waitFor([&] { return count(E::Disconnect) == 1; }));
  EXPECT_FALSE(session().IsConnect());
  EXPECT_EQ(peerCount(4001), 5);  // no heartbeat into the silence
  EXPECT_TRUE(logs.contains("no answer to the last 3 heartbeats"));
  // Other traffic is no answer.
  fresh(cfg);
  connectToPeer();
  for (int i = 0; i < 4; ++i) {
    peer.sendFrame(4010, 0, "{}");
    pumpBriefly();
    rt.clock.advance(10);
    pumpBriefly();
  }
  EXPECT_EQ(count(E::Disconnect), 1);
  // A limit of 0 never closes.
  QzNetConfig off = cfg;
  off.heartbeatMissLimit = 0;
  fresh(off);
  connectToPeer();
  for (int i = 0; i < 6; ++i) {
    rt.clock.advance(10);
    pumpBriefly();
  }
  EXPECT_EQ(count(E::Disconnect), 0);
  EXPECT_TRUE(session().IsConnect());
}

// The session owes its time-outs to the peer while a connect, a heartbeat or
// an armed request is unanswered; a wait then returns as soon as the answer
// is in the socket (a wait that slept its whole length would hold this test
// up for a minute), having read it for the next Poll() to deliver.
TEST_F(NetSessionTest, AwaitsThePeerWhileATimeOutRunsOnItsAnswer) {
  QzNetConfig cfg;
  cfg.heartbeatMsgID = 4001;
  cfg.heartbeatAckMsgID = 4002;
  cfg.heartbeatIntervalSecs = 10;
  fresh(cfg);
  EXPECT_FALSE(session().AwaitsPeer());
  session().WaitForPeer(60);  // nothing in flight: returns at once
  net->Connect("127.0.0.1", peer.port());
  EXPECT_TRUE(session().AwaitsPeer());
  ASSERT_TRUE(waitFor([&] { return count(E::Establish) > 0 && peer.acceptedCount() > 0; }));
  EXPECT_FALSE(session().AwaitsPeer());
  session().WaitForPeer(60);  // connected and owed nothing
  record(1008);

  struct Case {
    const char* name;
    std::function<void()> ask;
    int32_t answerId;
  } cases[] = {
      {"armed request", [&] { session().Send(1007, "{}", 1); }, 1008},
      {"heartbeat", [&] { rt.clock.advance(10); }, 4002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = peer.frames().size();
    c.ask();
    pump();
    ASSERT_TRUE(waitFor([&] { return peer.frames().size() > before; }));
    EXPECT_TRUE(session().AwaitsPeer());
    peer.sendFrame(c.answerId, peer.frames().back().serial, "{}");
    session().WaitForPeer(60);
    EXPECT_FALSE(session().AwaitsPeer());  // the wait itself read the answer
    EXPECT_EQ(session().LastPoll().pendingMessages, 1u);
    pump();
  }
  EXPECT_EQ(count(1008), 1);
  session().Send(1007, "{}", 0);  // unarmed: no time-out waits on it
  EXPECT_FALSE(session().AwaitsPeer());
}

// Frames sent in one go leave one write at a time: the second waits in the
// outbox for the first write's completion, which only the session's I/O
// runs. Waiting for the writes puts them all on the socket without a poll.
TEST_F(NetSessionTest, WaitingForWritesPutsEveryFrameSentOnTheSocket) {
  connectToPeer();
  for (int32_t id : {1101, 1102, 1103}) ASSERT_TRUE(session().Send(id, "{}", 0));
  const auto peerOnly = [&](size_t n) {
    return test::pollUntil([&] { return peer.frames().size() >= n; }, [&] { peer.poll(); }, 0.3);
  };
  EXPECT_FALSE(peerOnly(3)) << "the outbox left without the session's I/O";
  session().WaitForWrites(5);
  ASSERT_TRUE(peerOnly(3));
  EXPECT_EQ(peer.frames()[2].msgID, 1103);
  EXPECT_EQ(session().FramesSent(), 3u);
  session().WaitForWrites(5);  // nothing left to write: returns at once
}

TEST_F(NetSessionTest, SendTimeoutNeedsTheFlagAndSilence) {
  enum class AtFive { Nothing, Reply, SendAgain };
  struct Case {
    const char* name;
    int flag;
    bool connected;
    AtFive atFive;
    int timeouts;
  } cases[] = {
      {"flag, no reply", 1, true, AtFive::Nothing, 1},
      {"flag, reply in time", 1, true, AtFive::Reply, 0},
      {"second request keeps the first deadline", 1, true, AtFive::SendAgain, 1},
      {"no flag", 0, true, AtFive::Nothing, 0},
      {"flag while disconnected", 1, false, AtFive::Nothing, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    if (c.connected) connectToPeer();
    EXPECT_EQ(session().Send(1007, "{}", c.flag), c.connected);
    rt.clock.advance(5);
    if (c.atFive == AtFive::Reply) {
      peer.sendFrame(1008, 1, "{}");  // no handler: read and dropped
      ASSERT_TRUE(waitFor([&] { return !peer.frames().empty(); }));
    } else if (c.atFive == AtFive::SendAgain) {
      session().Send(1009, "{}", 1);
    }
    pumpBriefly();
    rt.clock.advance(4.9);
    pumpBriefly();
    EXPECT_EQ(count(E::SendTimeout), 0);
    rt.clock.advance(0.1);  // exactly the time-out after the first send
    pump();
    EXPECT_EQ(count(E::SendTimeout), c.timeouts);
    rt.clock.advance(30);
    pumpBriefly();
    EXPECT_EQ(count(E::SendTimeout), c.timeouts);  // raised once
  }
}

TEST_F(NetSessionTest, LastMessageIsKeptAndResent) {
  EXPECT_FALSE(session().ReSendLastMsg());  // nothing yet
  EXPECT_FALSE(session().Send(1013, "{\"Name\":\"a\"}", 1));  // kept while disconnected
  connectToPeer();
  EXPECT_TRUE(session().ReSendLastMsg());
  EXPECT_TRUE(session().ReSendLastMsg());
  ASSERT_TRUE(waitFor([&] { return peer.frames().size() == 2; }));
  for (auto& f : peer.frames()) {
    EXPECT_EQ(f.msgID, 1013);
    EXPECT_EQ(f.body, "{\"Name\":\"a\"}");
  }
  EXPECT_LT(peer.frames()[0].serial, peer.frames()[1].serial);
  rt.clock.advance(10);  // the resend keeps the time-out flag
  pump();
  EXPECT_EQ(count(E::SendTimeout), 1);
}

TEST_F(NetSessionTest, PeerCloseIsALostConnectionAndReconnectReopens) {
  connectToPeer();
  record(1002);
  session().Send(1007, "{}", 0);
  ASSERT_TRUE(waitFor([&] { return peer.frames().size() == 1; }));
  const uint32_t firstSerial = peer.frames()[0].serial;

  // A message the peer wrote just before closing still arrives, before the event.
  peer.sendFrame(1002, 8, "{\"SvrTime\":0}");
  peer.closeClient();
  ASSERT_TRUE(waitFor([&] { return count(E::Disconnect) == 1; }));
  EXPECT_EQ(ids(), (std::vector<int32_t>{1002, E::Disconnect}));
  EXPECT_FALSE(session().IsConnect());
  EXPECT_FALSE(session().Send(1007, "{}", 0));

  session().Reconnect();
  ASSERT_TRUE(waitFor([&] { return count(E::Establish) == 1 && peer.hasClient(); }));
  EXPECT_EQ(peer.acceptedCount(), 2);
  EXPECT_TRUE(session().Send(1007, "{}", 0));
  peer.sendFrame(1002, 9, "{\"SvrTime\":1}");
  ASSERT_TRUE(waitFor([&] { return peer.frames().size() == 2 && count(1002) == 2; }));
  EXPECT_GT(peer.frames()[1].serial, firstSerial);
  EXPECT_EQ(ids(), (std::vector<int32_t>{1002, E::Disconnect, E::Establish, 1002}));
}

TEST_F(NetSessionTest, ReconnectWithoutAnAddressIsAnError) {
  session().Reconnect();
  pump();
  EXPECT_EQ(ids(), std::vector<int32_t>{E::Error});
}

TEST_F(NetSessionTest, DeliberateDisconnectRaisesOnlyItsOwnEvent) {
  connectToPeer();
  session().Disconnect();
  EXPECT_FALSE(session().IsConnect());
  ASSERT_TRUE(waitFor([&] { return !peer.hasClient(); }));
  pumpBriefly();
  session().Disconnect();  // already closed: nothing more
  pumpBriefly();
  EXPECT_EQ(ids(), std::vector<int32_t>{E::Disconnect2});
}

TEST_F(NetSessionTest, RegistrationReplacesAndUnregisterStops) {
  connectToPeer();
  std::vector<std::string> calls;
  proc().RegisterCommand(5002, 0, [&](int32_t, uint32_t, int32_t, const std::string& b) { calls.push_back("A" + b); });
  peer.sendFrame(5002, 1, "1");
  ASSERT_TRUE(waitFor([&] { return calls.size() == 1; }));
  proc().RegisterCommand(5002, 3, [&](int32_t, uint32_t, int32_t, const std::string& b) { calls.push_back("B" + b); });
  EXPECT_EQ(proc().ListenerOf(5002), 3);
  peer.sendFrame(5002, 2, "2");
  ASSERT_TRUE(waitFor([&] { return calls.size() == 2; }));
  proc().UnRegisterCommand(5002);
  EXPECT_FALSE(proc().HasCommand(5002));
  peer.sendFrame(5002, 3, "3");
  record(5004);
  peer.sendFrame(5004, 4, "");  // a later message proves the unregistered one was read
  ASSERT_TRUE(waitFor([&] { return count(5004) == 1; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"A1", "B2"}));
}

// Handlers that reshape the session while it is delivering a merged batch.
TEST_F(NetSessionTest, HandlersMayChangeTheSessionDuringDelivery) {
  const std::string batch = test::encodePeerFrame(6001, 1, "first") + test::encodePeerFrame(6002, 2, "second") +
                            test::encodePeerFrame(6003, 3, "third");
  struct Case {
    const char* name;
    std::function<void(NetSessionTest&)> onFirst;
    std::vector<int32_t> expected;
  } cases[] = {
      {"disconnect", [](NetSessionTest& t) { t.session().Disconnect(); }, {6001, E::Disconnect2}},
      {"connect again",
       [](NetSessionTest& t) { t.net->Connect("127.0.0.1", t.peer.port()); },
       {6001, E::Establish}},
      {"unregister the rest and itself",
       [](NetSessionTest& t) {
         t.proc().UnRegisterCommand(6002);
         t.proc().UnRegisterCommand(6001);
       },
       {6001, 6003}},
      {"replace itself and the next",
       [](NetSessionTest& t) {
         t.proc().RegisterCommand(6001, 0, [](int32_t, uint32_t, int32_t, const std::string&) {});
         t.proc().RegisterCommand(6002, 0, [&t](int32_t, uint32_t, int32_t, const std::string&) {
           t.seen.push_back({0, 0, -6002, ""});
         });
       },
       {6001, -6002, 6003}},
      {"destroy the module", [](NetSessionTest& t) { t.net.reset(); }, {6001}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    connectToPeer();
    record(6002);
    record(6003);
    // Captured state the handler reads after reshaping: ASan catches a handler
    // that was freed while it ran.
    const std::string tag = c.name;
    proc().RegisterCommand(6001, 0, [this, tag, &c](int32_t sid, uint32_t serial, int32_t id, const std::string& b) {
      c.onFirst(*this);
      seen.push_back({sid, serial, id, b + tag.substr(0, 0)});
    });
    peer.sendRaw(batch);
    ASSERT_TRUE(waitFor([&] { return !seen.empty(); }));
    pumpBriefly();
    EXPECT_EQ(ids(), c.expected);
  }
}

TEST_F(NetSessionTest, AFailingHandlerIsReportedAndDeliveryGoesOn) {
  connectToPeer();
  proc().RegisterCommand(7001, 0, [](int32_t, uint32_t, int32_t, const std::string&) {
    throw std::runtime_error("bad reply");
  });
  record(7002);
  peer.sendRaw(test::encodePeerFrame(7001, 1, "") + test::encodePeerFrame(7002, 2, ""));
  ASSERT_TRUE(waitFor([&] { return count(7002) == 1 && count(E::HandlerError) == 1; }));
  EXPECT_TRUE(logs.contains("bad reply"));
  EXPECT_TRUE(session().IsConnect());
}

TEST_F(NetSessionTest, DestroyedModuleDeliversNothing) {
  connectToPeer();
  int calls = 0;
  proc().RegisterCommand(8002, 0, [&](int32_t, uint32_t, int32_t, const std::string&) { ++calls; });
  peer.sendFrame(8002, 1, "");
  pumpBriefly();  // polls the module: the frame is delivered
  ASSERT_EQ(calls, 1);
  peer.sendFrame(8002, 2, "");
  net.reset();
  ASSERT_TRUE(waitFor([&] { return !peer.hasClient(); }));
  EXPECT_EQ(calls, 1);
}

TEST_F(NetSessionTest, ResetForgetsEverythingQuietly) {
  connectToPeer();
  session().Send(1007, "{}", 1);
  CQzNetSession* before = net->GetNetSession();
  net->Reset();
  EXPECT_EQ(net->GetNetSession(), before);
  EXPECT_FALSE(session().IsConnect());
  EXPECT_FALSE(proc().HasCommand(E::Disconnect));
  EXPECT_FALSE(session().ReSendLastMsg());
  rt.clock.advance(20);
  pumpBriefly();
  EXPECT_TRUE(seen.empty());
}

// A server that never stops sending must not hold up the frame loop: each
// Poll() reads and delivers at most its budget, and what waits is bounded.
// Small frames arrive faster than the client delivers them, so the queue
// fills and the connection is closed as lost; every message queued before
// that is still delivered, in order, ahead of the event.
TEST_F(NetSessionTest, AFloodOfSmallFramesIsBoundedPerPollAndThenDisconnected) {
  QzNetConfig cfg;
  cfg.heartbeatIntervalSecs = 0;
  cfg.maxReadBytesPerPoll = 64 * 1024;
  cfg.maxDeliveriesPerPoll = 100;
  cfg.maxPendingMessages = 2000;
  fresh(cfg);
  test::FloodingTcpPeer flood(9001, "{}");
  std::vector<uint32_t> serials;
  proc().RegisterCommand(9001, 0, [&](int32_t, uint32_t serial, int32_t, const std::string&) {
    serials.push_back(serial);
  });
  net->Connect("127.0.0.1", flood.port());

  size_t polls = 0, largestQueue = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (count(E::Disconnect) == 0 && std::chrono::steady_clock::now() < limit) {
    const size_t before = serials.size() + seen.size();
    pump();
    ++polls;
    const auto stats = session().LastPoll();
    const size_t delivered = serials.size() + seen.size() - before;
    ASSERT_LE(delivered, 100u);
    EXPECT_EQ(stats.delivered, delivered);
    ASSERT_LE(stats.bytesRead, 64u * 1024u);
    ASSERT_LE(stats.pendingMessages, 2000u + 1u);  // the event waits behind the messages
    largestQueue = std::max(largestQueue, stats.pendingMessages);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_EQ(count(E::Disconnect), 1);
  EXPECT_GT(polls, 2000u / 100u);  // the queue drained over many polls
  EXPECT_GE(largestQueue, 1900u);
  EXPECT_TRUE(logs.contains("wait for delivery"));
  EXPECT_FALSE(session().IsConnect());
  ASSERT_FALSE(serials.empty());
  for (size_t i = 0; i < serials.size(); ++i) ASSERT_EQ(serials[i], i + 1) << "message lost or reordered";
  ASSERT_EQ(ids(), (std::vector<int32_t>{E::Establish, E::Disconnect}));
  EXPECT_TRUE(test::pollUntil([&] { return flood.clientGone(); }, [&] { pump(); }));
  const size_t total = serials.size();
  pumpBriefly();
  EXPECT_EQ(serials.size(), total);
  EXPECT_EQ(session().LastPoll().pendingMessages, 0u);
}

// Frames large enough for the client to keep up: the connection stays, yet
// no Poll() reads more than its budget and the queue never grows.
TEST_F(NetSessionTest, AFloodTheClientKeepsUpWithStaysConnectedAndBounded) {
  QzNetConfig cfg;
  cfg.heartbeatIntervalSecs = 0;
  cfg.maxReadBytesPerPoll = 32 * 1024;
  cfg.maxDeliveriesPerPoll = 100;
  fresh(cfg);
  const std::string body(4000, 'x');
  test::FloodingTcpPeer flood(9002, body);
  uint32_t last = 0;
  bool inOrder = true;
  proc().RegisterCommand(9002, 0, [&](int32_t, uint32_t serial, int32_t, const std::string& b) {
    inOrder = inOrder && serial == last + 1 && b.size() == 4000;
    last = serial;
  });
  net->Connect("127.0.0.1", flood.port());
  ASSERT_TRUE(waitFor([&] { return count(E::Establish) == 1; }));
  size_t fullPolls = 0;
  for (int i = 0; i < 400; ++i) {
    pump();
    const auto stats = session().LastPoll();
    ASSERT_LE(stats.bytesRead, 32u * 1024u);
    ASSERT_LE(stats.pendingMessages, 16u);  // 32 KiB hold at most 8 frames
    ASSERT_LE(stats.pendingBytes, 16u * 4000u);
    fullPolls += stats.bytesRead == 32u * 1024u;
    std::this_thread::sleep_for(std::chrono::microseconds(500));  // the peer fills the socket meanwhile
  }
  EXPECT_GT(fullPolls, 0u);  // the budget bound, so reads were parked and resumed
  EXPECT_TRUE(inOrder);
  EXPECT_GT(last, 100u);
  EXPECT_TRUE(session().IsConnect());
  EXPECT_EQ(count(E::Disconnect), 0);
}

TEST(CQzNetModule, InstanceIsOneProcessModule) {
  EXPECT_EQ(&CQzNetModule::Instance(), &CQzNetModule::Instance());
  EXPECT_NE(CQzNetModule::Instance().GetNetSession(), nullptr);
}

}  // namespace
}  // namespace orv
