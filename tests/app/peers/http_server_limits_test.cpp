// The scripted HTTP server against clients that break the rules: each gets
// an error answer, none stops the server, none holds a worker past the read
// deadline, and what they send is neither kept nor buffered past its bound.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <string>

#include "support/RawHttpClient.h"
#include "support/ScriptedHttpServer.h"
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

TEST(HttpServerLimits, AClientThatNeverReadsItsAnswerLetsGoOfTheWorker) {
  HttpServerLimits limits;
  limits.workers = 1;
  limits.writeStallSeconds = 0.3;
  ScriptedHttpServer server(nullptr, 0, limits);
  server.route("/big", HttpRoute().withBody(std::string(16u << 20, 'b')));
  server.route("/p", HttpRoute().withBody("ok"));
  RawHttpClient stalled(server.port(), false);
  ASSERT_TRUE(stalled.send("GET /big HTTP/1.1\r\n\r\n"));
  // The one worker can serve this only once it has dropped the stalled answer.
  EXPECT_EQ(exchange(server.port(), "GET /p HTTP/1.1\r\n\r\n"), 200);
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
