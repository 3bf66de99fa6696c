// The development server's game world under load, against the built
// program (its own process, so its memory is its own): 200 sessions each
// sending 100 handled requests and waiting for each reply, the enter-game of
// the shipped fixture record (43 heroes) for 50 players, and a burst of
// 2,000 connection attempts against the session cap. The server's peak
// resident memory (VmHWM) is read from /proc before it stops.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "support/GameSessionPeers.h"
#include "support/UserCenterLogin.h"

extern char** environ;

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

std::string accountName(int n) { return std::to_string(40000 + n); }
int64_t playerOf(int n) { return 90000 + n; }

// The program on a fixture folder of `accounts` accounts and a fresh state.
class World {
 public:
  World(int accounts, std::vector<std::string> extra = {}) {
    char tmpl[] = "/tmp/orvane-world-bench-XXXXXX";
    dir_ = mkdtemp(tmpl) ? tmpl : "";
    const std::string fixtures = dir_ + "/fixtures";
    std::filesystem::create_directories(fixtures);
    for (const char* name : {"zones.json", "notices.json", "entergame.json"})
      std::filesystem::copy_file(std::string(ORVANE_DEVSERVER_FIXTURES) + "/" + name, fixtures + "/" + name);
    json list = json::array();
    for (int n = 1; n <= accounts; ++n)
      list.push_back({{"UserName", accountName(n)}, {"Password", "pw"}, {"UserID", 700 + n},
                      {"PlayerIDs", {{"4", playerOf(n)}}}});
    std::ofstream(fixtures + "/accounts.json") << json{{"accounts", list}}.dump();
    std::vector<std::string> args = {ORVANE_DEVSERVER_PROGRAM, "--fixtures", fixtures,         "--ready",
                                     dir_ + "/ready",          "--state",    dir_ + "/state"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = dir_ + "/server.log";
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    orv::test::pollUntil(
        [&] {
          auto text = orv::fs::readFile(dir_ + "/ready");
          if (!text) return false;
          std::istringstream in(*text);
          for (std::string line; std::getline(in, line);)
            if (auto eq = line.find('='); eq != std::string::npos) ready_[line.substr(0, eq)] = line.substr(eq + 1);
          return ready_.count("ORVANE_CONTROL_TOKEN") > 0;
        },
        [] {}, 20);
  }
  ~World() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool up() const { return pid_ > 0 && ready_.count("ORVANE_GAME_PORT"); }
  uint16_t port() const { return static_cast<uint16_t>(std::stoi(ready_.at("ORVANE_GAME_PORT"))); }
  std::map<std::string, orv::test::LoggedIn> logIn(int accounts) const {
    std::vector<std::pair<std::string, std::string>> list;
    for (int n = 1; n <= accounts; ++n) list.emplace_back(accountName(n), "pw");
    return orv::test::logInAccounts(ready_.at("ORVANE_USER_CENTER"), ready_.at("ORVANE_CA_FILE"), list, 16, 120);
  }
  // The processor time the server used so far, in seconds.
  double cpuSecs() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream in(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    // Fields 14 and 15 (user and system time) are the 12th and 13th after the name.
    for (int i = 1; i <= 13 && in >> field; ++i)
      if (i >= 12) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  // The server's peak resident memory so far, in MiB.
  double peakMiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
  }

 private:
  std::string dir_;
  pid_t pid_ = 0;
  std::map<std::string, std::string> ready_;
};

int32_t idOf(const char* name) { return orv::test::ScriptedTcpPeer::idOf(name); }

// Enters every session as its account; false when one is refused.
bool enterAll(orv::test::GameSessionPeers& peers, const std::vector<std::size_t>& s,
              const std::map<std::string, orv::test::LoggedIn>& logins) {
  for (std::size_t i = 0; i < s.size(); ++i)
    peers.send(s[i], idOf("msgid_P_ENTERGS_REQ"),
               orv::test::enterGameBody(logins.at(accountName(static_cast<int>(i) + 1)), playerOf(static_cast<int>(i) + 1)));
  return peers.waitFor(
      [&] {
        for (std::size_t x : s)
          if (peers.framesWithId(x, idOf("msgid_P_ENTERGS_ACK")).empty()) return false;
        return true;
      },
      60);
}

void BM_WorldRequests(benchmark::State& state) {
  constexpr int kSessions = 200, kRequests = 100;
  World world(kSessions);
  if (!world.up()) return state.SkipWithError("the server did not start");
  const auto logins = world.logIn(kSessions);
  if (logins.size() != kSessions) return state.SkipWithError("not every account logged in");
  double seconds = 0, cpu = 0;
  for (auto _ : state) {
    orv::test::GameSessionPeers peers;
    std::vector<std::size_t> s;
    for (int i = 0; i < kSessions; ++i) s.push_back(peers.open(world.port()));
    if (!enterAll(peers, s, logins)) return state.SkipWithError("not every session entered");
    // From here on every frame a session gets is the answer to its request.
    for (std::size_t x : s) peers.clearFrames(x);
    const int32_t req = idOf("msgid_P_CHG_MID_REQ");
    std::vector<int> sent(kSessions, 0);
    std::vector<std::size_t> seen(kSessions, 0);
    const auto start = Clock::now();
    const double cpuBefore = world.cpuSecs();
    for (int i = 0; i < kSessions; ++i) {
      peers.send(s[static_cast<std::size_t>(i)], req, sent[static_cast<std::size_t>(i)] % 2 ? "{\"MID\":2}" : "{\"MID\":3}");
      ++sent[static_cast<std::size_t>(i)];
    }
    const bool done = peers.waitFor(
        [&] {
          bool all = true;
          for (std::size_t i = 0; i < s.size(); ++i) {
            const std::size_t got = peers.frames(s[i]).size();
            if (got > seen[i]) {
              seen[i] = got;
              if (sent[i] < kRequests) {
                peers.send(s[i], req, sent[i] % 2 ? "{\"MID\":2}" : "{\"MID\":3}");
                ++sent[i];
              }
            }
            all = all && seen[i] == static_cast<std::size_t>(kRequests);
          }
          return all;
        },
        300);
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    cpu = world.cpuSecs() - cpuBefore;
    if (!done) return state.SkipWithError("not every request was answered");
  }
  state.counters["requests"] = kSessions * kRequests;
  state.counters["requests_per_s"] = kSessions * kRequests / seconds;
  // What one request costs the server's thread, whatever else the machine does.
  state.counters["server_cpu_us_per_request"] = cpu * 1e6 / (kSessions * kRequests);
  state.counters["server_peak_rss_MiB"] = world.peakMiB();
}
BENCHMARK(BM_WorldRequests)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnterVeteranRecord(benchmark::State& state) {
  constexpr int kPlayers = 50;
  World world(kPlayers);
  if (!world.up()) return state.SkipWithError("the server did not start");
  const auto logins = world.logIn(kPlayers);
  if (logins.size() != kPlayers) return state.SkipWithError("not every account logged in");
  double first = 0, again = 0;
  for (auto _ : state) {
    orv::test::GameSessionPeers peers;
    // One entry at a time: the time from request to answer bounds the server's share.
    for (int round = 0; round < 2; ++round) {
      const auto start = Clock::now();
      for (int n = 1; n <= kPlayers; ++n) {
        const std::size_t s = peers.open(world.port());
        peers.send(s, idOf("msgid_P_ENTERGS_REQ"), orv::test::enterGameBody(logins.at(accountName(n)), playerOf(n)));
        if (!peers.waitFor([&] { return !peers.framesWithId(s, idOf("msgid_P_ENTERGS_ACK")).empty(); }, 30))
          return state.SkipWithError("an entry was not answered");
        const json ack = json::parse(peers.framesWithId(s, idOf("msgid_P_ENTERGS_ACK"))[0].body);
        // The shipped player owns every hero but the two it can recruit.
        if (ack["HeroLst"]["HeroIf"].size() != 43) return state.SkipWithError("the record is not the shipped 43-hero one");
        peers.close(s);
      }
      (round == 0 ? first : again) = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kPlayers;
    }
  }
  state.counters["first_entry_ms"] = first;
  state.counters["entry_ms"] = again;
  state.counters["server_peak_rss_MiB"] = world.peakMiB();
}
BENCHMARK(BM_EnterVeteranRecord)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConnectionBurst(benchmark::State& state) {
  constexpr std::size_t kBurst = 2000, kCap = 1000;
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
    r.rlim_cur = r.rlim_max;
    setrlimit(RLIMIT_NOFILE, &r);
  }
  World world(1, {"--max-sessions", std::to_string(kCap)});
  if (!world.up()) return state.SkipWithError("the server did not start");
  const double before = world.peakMiB();
  std::size_t open = 0, refused = 0;
  for (auto _ : state) {
    orv::test::GameSessionPeers peers;
    for (std::size_t i = 0; i < kBurst; ++i) peers.open(world.port());
    peers.waitFor(
        [&] {
          open = refused = 0;
          for (std::size_t i = 0; i < kBurst; ++i) {
            refused += peers.closedByPeer(i) ? 1 : 0;
            open += peers.connected(i) ? 1 : 0;
          }
          return open + refused == kBurst && open <= kCap;
        },
        30);
  }
  state.counters["accepted"] = static_cast<double>(open);
  state.counters["refused"] = static_cast<double>(refused);
  state.counters["server_rss_before_MiB"] = before;
  state.counters["server_peak_rss_MiB"] = world.peakMiB();
}
BENCHMARK(BM_ConnectionBurst)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
