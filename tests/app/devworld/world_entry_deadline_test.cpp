// The deadline of a connection that has not entered: a world busy with a
// burst of entries reads each connection in its turn, and one whose entry
// waits unread is not a silent connection. It is given three times the
// deadline; one that sent nothing is closed at the deadline itself.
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

TEST(WorldEntryDeadline, AConnectionSaysWhetherItsPeerSentWhatIsNotReadYet) {
  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  tcp::socket client(io), served(io);
  client.connect(acceptor.local_endpoint());
  acceptor.accept(served);
  NoOwner owner;
  auto alive = std::make_shared<int>(0);
  // Not started: nothing reads it, as in a world busy elsewhere.
  auto c = std::make_shared<Connection>(std::move(served), io, 1, owner, ConnectionLimits{}, alive);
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

}  // namespace
}  // namespace orv::devserver::world
