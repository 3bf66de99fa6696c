// The scripted HTTP server against clients that break the rules: each gets
// an error answer, none stops the server, none holds anything past the read
// deadline counted from its own accept, hundreds of idle ones keep nobody
// waiting, and what they send is neither kept nor buffered past its bound.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/RawHttpClient.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TlsTestIdentity.h"

namespace orv::test {
namespace {

HttpServerLimits shortDeadline() {
  HttpServerLimits l;
  l.readDeadlineSeconds = 0.3;
  return l;
}

std::string post(const std::string& length, const std::string& body) {
  return "POST /p HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + length + "\r\n\r\n" + body;
}

int exchange(uint16_t port, const std::string& request, bool tls = false) {
  RawHttpClient client(port, tls);
  client.send(request);
  return RawHttpClient::statusOf(client.readAll());
}

size_t entriesIn(const char* dir) {
  size_t n = 0;
  if (DIR* d = ::opendir(dir)) {
    while (const dirent* e = ::readdir(d)) n += e->d_name[0] != '.';
    ::closedir(d);
  }
  return n;
}

size_t linesOf(const char* file) {
  std::ifstream in(file);
  size_t n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

TEST(HttpServerLimits, EveryBadRequestGetsItsErrorAndTheServerGoesOn) {
  ScriptedHttpServer server(nullptr, 0, shortDeadline());
  server.route("/p", HttpRoute().withBody("ok"));
  const size_t cap = HttpServerLimits{}.maxBodyBytes;
  struct Case {
    const char* what;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"letters", post("abc", ""), 400},
      {"negative", post("-1", ""), 400},
      {"signed", post("+3", "abc"), 400},
      {"empty", post("", ""), 400},
      {"trailing junk", post("3x", "abc"), 400},
      {"two lengths", "POST /p HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", 400},
      {"no request line", "GARBAGE\r\n\r\n", 400},
      {"past 64 bits", post("99999999999999999999999", ""), 413},
      // Refused from the head alone: the body is never waited for.
      {"one past the cap", post(std::to_string(cap + 1), ""), 413},
      {"a head past its cap", "GET /p HTTP/1.1\r\nX-Pad: " + std::string(70 * 1024, 'x') + "\r\n\r\n", 431},
      {"a body that never comes", post("10", "abc"), 408},
      {"a head that never ends", "GET /p HTTP/1.1\r\nHost: 127.0.0.1\r\n", 408},
      // A body framed by a transfer coding instead of a length.
      {"chunked", "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", 411},
      {"chunked in capitals over two lines",
       "POST /p HTTP/1.1\r\nTransfer-Encoding: \r\nTransfer-Encoding: CHUNKED\r\n\r\n0\r\n\r\n", 411},
      {"an unknown coding", "POST /p HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", 501},
      {"chunked not last", "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked, gzip\r\n\r\n", 400},
      {"chunked twice", "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked, chunked\r\n\r\n0\r\n\r\n", 400},
      {"a length beside a coding",
       "POST /p HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", 400},
      {"the cap exactly", post(std::to_string(cap), std::string(cap, 'b')), 200},
      {"a small body", post("3", "abc"), 200},
  };
  for (const auto& c : cases) EXPECT_EQ(exchange(server.port(), c.request), c.status) << c.what;
  // Only the two requests read whole were routed, each with its body.
  ASSERT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(server.requests()[0].body.size(), cap);
  EXPECT_EQ(server.requests()[1].body, "abc");
}

TEST(HttpServerLimits, AClientThatDripsIsCutAtTheReadDeadline) {
  TlsTestIdentity tls;
  ScriptedHttpServer server(&tls, 0, shortDeadline());
  server.route("/p", HttpRoute().withBody("ok"));
  const std::string request = "GET /p HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + std::string(500, 'x') + "\r\n\r\n";
  // After the handshake, a byte at a time; without one, nothing at all.
  for (bool handshake : {true, false}) {
    RawHttpClient client(server.port(), handshake);
    ASSERT_TRUE(client.connected());
    size_t sent = 0;
    while (sent < request.size() && !client.answered(0.02)) {
      if (handshake) client.send(request.substr(sent, 1));
      ++sent;
    }
    EXPECT_LT(sent, request.size()) << "the client outlasted the deadline; handshake " << handshake;
    if (handshake) {
      EXPECT_EQ(RawHttpClient::statusOf(client.readAll()), 408);
    }
  }
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(exchange(server.port(), request, true), 200) << "the server serves the next client";
}

// Descriptors for this many more sockets, both ends in this process; false
// when the hard limit does not stretch that far.
bool roomForSockets(rlim_t n) {
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) != 0) return false;
  if (r.rlim_cur < 2 * n + 256) {
    r.rlim_cur = std::min<rlim_t>(r.rlim_max, 2 * n + 1024);
    setrlimit(RLIMIT_NOFILE, &r);
  }
  return getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur >= 2 * n + 256;
}

TEST(HttpServerLimits, HundredsOfIdleClientsKeepNobodyWaitingAndEachMeetsItsOwnDeadline) {
  constexpr size_t kIdle = 400;
  if (!roomForSockets(kIdle)) GTEST_SKIP() << "the descriptor limit holds no " << kIdle << " sockets";
  TlsTestIdentity tls;
  HttpServerLimits limits;
  limits.readDeadlineSeconds = 1;
  ScriptedHttpServer server(&tls, 0, limits);
  server.route("/p", HttpRoute().withBody("ok"));
  // Connected, no handshake, nothing sent: each costs a socket, not a worker.
  std::vector<std::unique_ptr<RawHttpClient>> idle;
  for (size_t i = 0; i < kIdle; ++i) {
    idle.push_back(std::make_unique<RawHttpClient>(server.port(), false));
    ASSERT_TRUE(idle.back()->connected()) << i;
  }
  EXPECT_EQ(exchange(server.port(), "GET /p HTTP/1.1\r\n\r\n", true), 200);
  // Every deadline runs from its own accept, not from a worker's turn, so
  // all of them end within a few deadlines (one after another, sixteen at a
  // time, would take 25).
  const auto start = std::chrono::steady_clock::now();
  for (auto& c : idle) EXPECT_TRUE(c->answered(10));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
  EXPECT_TRUE(orv::test::pollUntil([&] { return server.openConnections() == 0; }, [] {}, 5));
}

TEST(HttpServerLimits, PastTheConnectionCapTheOldestStillBeingReadMakesRoom) {
  HttpServerLimits limits;
  limits.maxConnections = 20;
  ScriptedHttpServer server(nullptr, 0, limits);
  server.route("/p", HttpRoute().withBody("ok"));
  std::vector<std::unique_ptr<RawHttpClient>> idle;
  for (size_t i = 0; i < limits.maxConnections; ++i) {
    idle.push_back(std::make_unique<RawHttpClient>(server.port(), false));
    // Half of them have begun a request.
    if (i % 2) idle.back()->send("GET /p HTTP/1.1\r\n");
  }
  ASSERT_TRUE(orv::test::pollUntil([&] { return server.openConnections() == limits.maxConnections; }, [] {}, 5));
  EXPECT_EQ(exchange(server.port(), "GET /p HTTP/1.1\r\n\r\n"), 200);
  EXPECT_TRUE(idle.front()->answered(5)) << "the oldest was not pushed out";
  EXPECT_FALSE(idle.back()->answered(0.2)) << "the newest was pushed out";
}

TEST(HttpServerLimits, AClientThatNeverReadsItsAnswerIsDroppedAndKeepsNobodyWaiting) {
  HttpServerLimits limits;
  limits.workers = 1;
  limits.writeStallSeconds = 0.3;
  ScriptedHttpServer server(nullptr, 0, limits);
  server.route("/big", HttpRoute().withBody(std::string(16u << 20, 'b')));
  server.route("/p", HttpRoute().withBody("ok"));
  RawHttpClient stalled(server.port(), false);
  ASSERT_TRUE(stalled.send("GET /big HTTP/1.1\r\n\r\n"));
  EXPECT_EQ(exchange(server.port(), "GET /p HTTP/1.1\r\n\r\n"), 200);
  // Once it has taken nothing for the stall limit, its answer is dropped.
  EXPECT_TRUE(orv::test::pollUntil([&] { return server.openConnections() == 0; }, [] {}, 5));
  EXPECT_LT(stalled.readAll().size(), 16u << 20);
}

TEST(HttpServerLimits, ManyShortConnectionsLeaveThreadsAndMappingsBounded) {
  HttpServerLimits limits;
  ScriptedHttpServer server(nullptr, 0, limits);
  server.route("/p", HttpRoute().withBody("ok"));
  ASSERT_EQ(exchange(server.port(), "GET /p HTTP/1.1\r\n\r\n"), 200);
  const size_t threads = entriesIn("/proc/self/task"), maps = linesOf("/proc/self/maps");
  for (int i = 0; i < 2000; ++i) {
    RawHttpClient client(server.port(), false);
    ASSERT_TRUE(client.connected()) << i;
    // Half ask for something, half leave at once.
    if (i % 2 == 0) {
      client.send("GET /p HTTP/1.1\r\n\r\n");
      EXPECT_EQ(RawHttpClient::statusOf(client.readAll()), 200) << i;
    }
  }
  EXPECT_LE(entriesIn("/proc/self/task"), threads + limits.workers);
  // A thread kept per connection would leave two mappings (stack and guard) each.
  EXPECT_LT(linesOf("/proc/self/maps"), maps + 500);
  EXPECT_EQ(server.requestCount(), 1001u);
}

TEST(HttpServerLimits, OnlyTheLatestRequestsAreKeptAndNoneWhenAskedSo) {
  for (size_t kept : {size_t{3}, size_t{0}}) {
    HttpServerLimits limits;
    limits.keptRequests = kept;
    ScriptedHttpServer server(nullptr, 0, limits);
    for (int i = 0; i < 5; ++i) exchange(server.port(), "GET /r" + std::to_string(i) + " HTTP/1.1\r\n\r\n");
    EXPECT_EQ(server.requestCount(), 5u) << kept;
    std::vector<std::string> paths;
    for (const auto& r : server.requests()) paths.push_back(r.path);
    const std::vector<std::string> latest = {"/r2", "/r3", "/r4"};
    EXPECT_EQ(paths, kept ? latest : std::vector<std::string>()) << kept;
  }
}

}  // namespace
}  // namespace orv::test
