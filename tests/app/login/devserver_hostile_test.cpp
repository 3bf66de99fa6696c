// The development server program against hostile user-centre clients and
// broken fixture folders: a bad request gets its error answer and the server
// goes on, its memory flat; hundreds of idle and slow connections keep no
// login waiting; a bad fixture is refused at start with one line
// naming the file and the field, and no ready file is written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "app/login/DevServerProcess.h"
#include "platform/FileSystem.h"
#include "support/RawHttpClient.h"
#include "support/TempDir.h"
#include "support/UserCenterLogin.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

using orv::test::RawHttpClient;

size_t residentKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
  return 0;
}

// The program on the shipped fixtures: its ready file's values and its user centre's port (0 when it did not start).
struct ShippedServer {
  ShippedServer() {
    if (!server.started()) return;
    ready = server.waitReady();
    url = ready["ORVANE_USER_CENTER"];
    if (!url.empty()) port = static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
  }
  orv::test::TempDir dir;
  DevServerProcess server{dir};
  std::map<std::string, std::string> ready;
  std::string url;
  uint16_t port = 0;
};

TEST(DevServerUserCentre, HostileRequestsAreAnsweredAndItsMemoryStaysFlat) {
  ShippedServer s;
  ASSERT_NE(s.port, 0) << s.server.log();
  const uint16_t port = s.port;
  auto exchange = [port](const std::string& request) {
    RawHttpClient client(port, true);
    client.send(request);
    return RawHttpClient::statusOf(client.readAll());
  };
  const std::string zoneList = "POST /getallzone HTTP/1.1\r\nContent-Length: 0\r\n\r\n";
  ASSERT_EQ(exchange(zoneList), 200);
  const size_t before = residentKiB(s.server.pid());

  EXPECT_EQ(exchange("POST /login HTTP/1.1\r\nContent-Length: abc\r\n\r\n"), 400);
  EXPECT_EQ(exchange("POST /login HTTP/1.1\r\nContent-Length: -1\r\n\r\n"), 400);
  EXPECT_EQ(exchange("POST /login HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n"), 413);
  EXPECT_EQ(exchange("POST /login HTTP/1.1\r\nContent-Length: 104857600\r\n\r\n"), 413);
  // A body it would not read is refused, not answered as an empty request.
  EXPECT_EQ(exchange("POST /login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nreq=\r\n0\r\n\r\n"), 411);
  // Three bodies of 100 MB, pushed until the server stops taking them.
  constexpr size_t kBody = 100u << 20;
  const std::string piece(64 * 1024, 'z');
  for (int i = 0; i < 3; ++i) {
    RawHttpClient client(port, true);
    ASSERT_TRUE(client.send("POST /login HTTP/1.1\r\nContent-Length: " + std::to_string(kBody) + "\r\n\r\n"));
    size_t sent = 0;
    while (sent < kBody && client.send(piece)) sent += piece.size();
    EXPECT_LT(sent, kBody) << "the server took in a whole body past its cap";
  }
  EXPECT_LT(residentKiB(s.server.pid()), before + 32 * 1024);
  EXPECT_EQ(exchange(zoneList), 200) << "the server goes on";
}

TEST(DevServerUserCentre, ALoginAnswersWhileHundredsOfIdleAndSlowConnectionsAreOpen) {
  constexpr size_t kIdle = 250, kSlow = 250;
  rlimit r{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &r), 0);
  r.rlim_cur = std::min<rlim_t>(r.rlim_max, std::max<rlim_t>(r.rlim_cur, 4096));
  setrlimit(RLIMIT_NOFILE, &r);
  if (getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur < kIdle + kSlow + 256)
    GTEST_SKIP() << "the descriptor limit holds no " << kIdle + kSlow << " sockets";
  ShippedServer s;
  ASSERT_NE(s.port, 0) << s.server.log();
  const uint16_t port = s.port;
  // Connected and silent; and through the handshake, dripping a head that never ends.
  std::vector<std::unique_ptr<RawHttpClient>> held;
  for (size_t i = 0; i < kIdle + kSlow; ++i) {
    held.push_back(std::make_unique<RawHttpClient>(port, i >= kIdle));
    ASSERT_TRUE(held.back()->connected()) << i;
    if (i >= kIdle) held.back()->send("POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
  }
  // The client's own login, within its own time-out, while all of them hold on.
  const auto logins = orv::test::logInAccounts(s.url, s.ready["ORVANE_CA_FILE"], {{"12345", "pw"}}, 1, 19.8);
  EXPECT_EQ(logins.count("12345"), 1u);
  size_t idleOpen = 0;
  for (size_t i = 0; i < kIdle; ++i) idleOpen += held[i]->answered(0) ? 0 : 1;
  EXPECT_EQ(idleOpen, kIdle) << "the login was answered only once they were gone";
  // Each meets its own deadline; the slow ones, still being read then, hear why.
  for (size_t i = kIdle; i < held.size(); ++i) EXPECT_EQ(RawHttpClient::statusOf(held[i]->readAll(20)), 408) << i;
  for (size_t i = 0; i < kIdle; ++i) EXPECT_TRUE(held[i]->answered(10)) << i;
}

// The program on the fixture folder `dir`/fixtures until it exits or writes
// its ready file (then it is stopped); its output and whether it started.
struct StartAttempt {
  bool started = false;
  bool exitedWithFailure = false;
  std::vector<std::string> lines;
};

StartAttempt startOn(const orv::test::TempDir& dir) {
  const std::string ready = dir.file("ready"), log = dir.file("out.log");
  std::vector<std::string> args = {orv::test::devserverProgram(), "--fixtures", dir.file("fixtures"), "--ready", ready};
  const pid_t pid = orv::test::spawnLogged(args, log);
  StartAttempt out;
  if (pid <= 0) return out;
  int status = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!orv::test::childEnded(pid, &status)) {
    if (fs::readFile(ready) || std::chrono::steady_clock::now() > until) {
      out.started = fs::readFile(ready).has_value();
      status = orv::test::stopChild(pid);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  out.exitedWithFailure = !out.started && WIFEXITED(status) && WEXITSTATUS(status) != 0;
  std::istringstream text(fs::readFile(log).value_or(""));
  for (std::string line; std::getline(text, line);)
    if (!line.empty() && line.rfind("devserver: ", 0) != 0) out.lines.push_back(line);
  return out;
}

std::string fixture(const char* name) {
  return fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + name).value_or("");
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(DevServerFixtures, EachBadFixtureIsRefusedAtStartWithALineNamingFileAndField) {
  const std::string zones = fixture("zones.json"), accounts = fixture("accounts.json");
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    const char* field;  // null: the folder is sound and the server starts
  };
  const Case cases[] = {
      {"a text ErrCode", "zones.json", replaced(zones, "\"versions\": {}", "\"versions\": {\"ErrCode\": \"x\"}"),
       "\"ErrCode\""},
      {"versions as a list", "zones.json", replaced(zones, "\"versions\": {}", "\"versions\": []"), "versions"},
      {"a text Port", "zones.json", replaced(zones, "\"ZoneID\": 3,", "\"ZoneID\": 3, \"Port\": \"x\","), "Port"},
      {"nested 100,000 deep", "notices.json",
       "{\"NoticeType\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nests deeper"},
      {"the largest UserID", "accounts.json", replaced(accounts, "\"UserID\": 501", "\"UserID\": 9223372036854775807"),
       "UserID"},
      // A user id times 100 plus any zone id below 100 must fit 64 bits.
      {"one past the largest UserID that fits", "accounts.json",
       replaced(accounts, "\"UserID\": 501", "\"UserID\": 92233720368547758"), "UserID"},
      {"the largest UserID that fits", "accounts.json",
       replaced(accounts, "\"UserID\": 501", "\"UserID\": 92233720368547757"), nullptr},
      {"a player id past 64 bits", "accounts.json", replaced(accounts, "\"4\": 9001", "\"4\": 18446744073709551615"),
       "PlayerIDs"},
      {"Players as text", "accounts.json", replaced(accounts, "\"Players\": [", "\"Players\": \"x\", \"Old\": ["),
       "Players"},
  };
  for (const auto& c : cases) {
    orv::test::TempDir dir;
    for (const char* name : {"zones.json", "accounts.json", "notices.json", "entergame.json"})
      dir.write(std::string("fixtures/") + name, fixture(name));
    dir.write(std::string("fixtures/") + c.file, c.text);
    StartAttempt run = startOn(dir);
    if (!c.field) {
      EXPECT_TRUE(run.started) << c.what;
      continue;
    }
    EXPECT_TRUE(run.exitedWithFailure) << c.what;
    EXPECT_FALSE(fs::readFile(dir.file("ready"))) << c.what << ": a ready file was written";
    ASSERT_EQ(run.lines.size(), 1u) << c.what;
    EXPECT_NE(run.lines[0].find(c.file), std::string::npos) << c.what << ": " << run.lines[0];
    EXPECT_NE(run.lines[0].find(c.field), std::string::npos) << c.what << ": " << run.lines[0];
  }
}

}  // namespace
}  // namespace orv::app
