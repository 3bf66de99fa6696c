// The deadline of a connection that has not entered: a world busy with a
// burst of entries reads each connection in its turn, and one whose entry
// waits unread is not a silent connection. It is given three times the
// deadline; one that sent nothing is closed at the deadline itself. What a
// connection tells the deadlines: input waiting unread, a request the world
// still owes an answer, and since when it has been quiet.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <memory>
#include <thread>

#include "world/Connection.h"
#include "world/World.h"

namespace orv::devserver::world {
namespace {

using asio::ip::tcp;

TEST(WorldEntryDeadline, InputWaitingUnreadStretchesTheDeadlineToThreeTimes) {
  struct Case {
    double since;
    bool waiting;
    bool late;
  };
  const Case cases[] = {
      {10.0, false, false}, {10.01, false, true}, {10.01, true, false},
      {30.0, true, false},  {30.01, true, true},  {1e9, true, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lateForEntry(c.since, 10, c.waiting), c.late) << c.since << (c.waiting ? " waiting" : " silent");
}

struct NoOwner : Connection::Owner {
  void onFrame(Connection&, WireFrame&) override {}
  void onClosed(Connection&, const std::string&) override {}
};

// A served connection over loopback and its client's socket.
struct LoopbackConnection {
  LoopbackConnection() : acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)), client(io) {
    tcp::socket served(io);
    client.connect(acceptor.local_endpoint());
    acceptor.accept(served);
    c = std::make_shared<Connection>(std::move(served), io, 1, owner, ConnectionLimits{}, alive);
  }
  asio::io_context io;
  tcp::acceptor acceptor;
  tcp::socket client;
  NoOwner owner;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  std::shared_ptr<Connection> c;
};

TEST(WorldEntryDeadline, AConnectionSaysWhetherItsPeerSentWhatIsNotReadYet) {
  LoopbackConnection l;
  // Not started: nothing reads it, as in a world busy elsewhere.
  auto& c = l.c;
  auto& client = l.client;
  EXPECT_FALSE(c->inputWaiting());

  asio::write(client, asio::buffer("enter", 5));
  bool waiting = false;
  for (int i = 0; i < 500 && !waiting; ++i) {
    waiting = c->inputWaiting();
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(waiting);
  c->close("the test is over");
  EXPECT_FALSE(c->inputWaiting());
}

TEST(WorldIdleDeadline, AConnectionAwaitsTheWorldFromItsHoldToItsReleaseAndIsQuietSinceTheLaterOfInputAndAnswer) {
  LoopbackConnection l;
  auto& c = l.c;
  c->start();
  EXPECT_FALSE(c->awaitingWorld());
  c->hold();
  EXPECT_TRUE(c->awaitingWorld());
  c->release();
  l.io.poll();
  EXPECT_FALSE(c->awaitingWorld());

  c->lastInput = 10;
  c->lastAnswered = 40;
  EXPECT_EQ(c->quietSince(), 40);
  c->lastInput = 50;
  EXPECT_EQ(c->quietSince(), 50);

  // A closed connection owes nothing, held or not.
  c->hold();
  c->close("the test is over");
  EXPECT_FALSE(c->awaitingWorld());
  l.io.poll();
}

}  // namespace
}  // namespace orv::devserver::world
