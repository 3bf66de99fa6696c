// The development server's game world under load, against the built
// program (its own process, so its memory is its own): 200 sessions each
// sending 100 handled requests and waiting for each reply, the reading mix
// of the load client (mail, a board, the world chat, a player card) from 200
// and from 1,000 sessions, the enter-game of the shipped fixture record (43
// heroes) for 50 players, and a burst of 2,000 connections that never enter
// while a player enters. The server's peak resident memory (VmHWM) is read
// from /proc before it stops.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LoadRun.h"
#include "LocalServer.h"
#include "support/GameSessionPeers.h"
#include "support/UserCenterLogin.h"
#include "support/CheckoutPaths.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
using orv::devload::LoadConfig;
using orv::devload::LocalServer;
using orv::devload::raiseDescriptorLimit;

// The program on the fixtures with `accounts` accounts of its own, and their logins.
struct World {
  explicit World(int accounts, std::vector<std::string> extra = {})
      : server(orv::test::devserverProgram(), orv::test::devserverFixturesDir(), accounts, std::move(extra)) {
    if (server.up()) sessions = orv::devload::logInSessions(server, static_cast<std::size_t>(accounts));
  }
  bool up() const { return server.up(); }
  uint16_t port() const { return server.gamePort(); }
  std::string enterBody(std::size_t i) const {
    const LoadConfig::Session& s = sessions.at(i);
    return orv::test::enterGameBody({s.userId, s.sid}, s.playerId);
  }
  LocalServer server;
  std::vector<LoadConfig::Session> sessions;
};

int32_t idOf(const char* name) { return orv::test::ScriptedTcpPeer::idOf(name); }

// Enters every session as its account; false when one is refused.
bool enterAll(orv::test::GameSessionPeers& peers, const std::vector<std::size_t>& s, const World& world) {
  for (std::size_t i = 0; i < s.size(); ++i) peers.send(s[i], idOf("msgid_P_ENTERGS_REQ"), world.enterBody(i));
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
  if (world.sessions.size() != kSessions) return state.SkipWithError("not every account logged in");
  double seconds = 0, cpu = 0;
  for (auto _ : state) {
    orv::test::GameSessionPeers peers;
    std::vector<std::size_t> s;
    for (int i = 0; i < kSessions; ++i) s.push_back(peers.open(world.port()));
    if (!enterAll(peers, s, world)) return state.SkipWithError("not every session entered");
    // A session hears its answers and what the world tells everyone (its
    // timed broadcasts): only the answers count.
    for (std::size_t x : s) peers.clearFrames(x);
    const int32_t req = idOf("msgid_P_CHG_MID_REQ"), ack = idOf("msgid_P_CHG_MID_ACK");
    std::vector<int> sent(kSessions, 0);
    std::vector<std::size_t> seen(kSessions, 0), read(kSessions, 0);
    const auto start = Clock::now();
    const double cpuBefore = world.server.cpuSecs();
    for (int i = 0; i < kSessions; ++i) {
      peers.send(s[static_cast<std::size_t>(i)], req, sent[static_cast<std::size_t>(i)] % 2 ? "{\"MID\":2}" : "{\"MID\":3}");
      ++sent[static_cast<std::size_t>(i)];
    }
    const bool done = peers.waitFor(
        [&] {
          bool all = true;
          for (std::size_t i = 0; i < s.size(); ++i) {
            const std::vector<orv::test::PeerFrame>& frames = peers.frames(s[i]);
            std::size_t got = seen[i];
            for (; read[i] < frames.size(); ++read[i]) got += frames[read[i]].msgID == ack;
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
    cpu = world.server.cpuSecs() - cpuBefore;
    if (!done) return state.SkipWithError("not every request was answered");
  }
  state.counters["requests"] = kSessions * kRequests;
  state.counters["requests_per_s"] = kSessions * kRequests / seconds;
  // What one request costs the server's thread, whatever else the machine does.
  state.counters["server_cpu_us_per_request"] = cpu * 1e6 / (kSessions * kRequests);
  state.counters["server_peak_rss_MiB"] = world.server.peakMiB();
}
BENCHMARK(BM_WorldRequests)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The load client's reading mix, each session one request in flight, for
// ten seconds after two of warm-up. Goal: 20,000 requests a second from 200
// sessions with a p99 under 20 ms and at most 200 MiB; 1,000 sessions all served.
void BM_WorldMix(benchmark::State& state) {
  const int sessions = static_cast<int>(state.range(0));
  raiseDescriptorLimit();
  // The entries are not what is measured (see below): the world waits for
  // them as long as the load client does, and lets all of them wait at
  // once, so that a busy machine's slow first entries close nobody. A
  // session whose entry or first request waits behind them sends nothing
  // meanwhile, so the world's idle deadline is as long.
  World world(sessions, {"--entry-timeout", "240", "--idle-timeout", "240", "--max-pending",
                         std::to_string(sessions + 100)});
  if (!world.up()) return state.SkipWithError("the server did not start");
  if (world.sessions.size() != static_cast<std::size_t>(sessions)) return state.SkipWithError("not every account logged in");
  std::string error;
  LoadConfig config;
  config.gamePort = world.port();
  config.sessions = world.sessions;
  config.mix = *orv::devload::parseMix("mail,board,chat,lookup", error);
  // Each first entry makes its player's record from the fixtures, one at a
  // time on the world's thread: a sanitizer build on a busy machine takes
  // more than the load client's minute for 1,000 of them. The entries are
  // not what is measured here.
  config.enterLimitSecs = 240;
  orv::devload::LoadReport r;
  double cpu = 0;
  for (auto _ : state) {
    const double before = world.server.cpuSecs();
    r = orv::devload::runLoad(config);
    cpu = world.server.cpuSecs() - before;
  }
  if (r.entered != config.sessions.size()) {
    // What the world said besides the entries it answered and the closings
    // at the run's end is the first thing to read.
    std::fprintf(stderr, "%zu of %zu sessions entered, %zu closed by the server; the world said:\n", r.entered,
                 config.sessions.size(), r.closedByServer);
    std::istringstream log(world.server.log());
    int shown = 0;
    for (std::string line; std::getline(log, line) && shown < 40;)
      if (line.find("-> ErrCode 0") == std::string::npos && line.find("the peer closed it") == std::string::npos &&
          line.find("starts from the fixtures") == std::string::npos) {
        std::fprintf(stderr, "  %s\n", line.c_str());
        ++shown;
      }
    return state.SkipWithError("not every session entered");
  }
  state.counters["requests_per_s"] = r.requestsPerSec;
  state.counters["p50_ms"] = r.all.p50Ms;
  state.counters["p99_ms"] = r.all.p99Ms;
  state.counters["errors"] = static_cast<double>(r.all.errors);
  state.counters["closed_by_server"] = static_cast<double>(r.closedByServer);
  for (const auto& [kind, l] : r.byKind) state.counters[kind + "_p99_ms"] = l.p99Ms;
  // The world's thread saturates at 1.0 (its other threads answer the user centre).
  state.counters["server_cpu_per_s"] = cpu / (config.warmupSecs + r.measuredSecs + 1);
  state.counters["server_peak_rss_MiB"] = world.server.peakMiB();
}
BENCHMARK(BM_WorldMix)->Arg(200)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnterVeteranRecord(benchmark::State& state) {
  constexpr int kPlayers = 50;
  World world(kPlayers);
  if (!world.up()) return state.SkipWithError("the server did not start");
  if (world.sessions.size() != kPlayers) return state.SkipWithError("not every account logged in");
  double first = 0, again = 0;
  for (auto _ : state) {
    orv::test::GameSessionPeers peers;
    // One entry at a time: the time from request to answer bounds the server's share.
    for (int round = 0; round < 2; ++round) {
      const auto start = Clock::now();
      for (std::size_t n = 0; n < kPlayers; ++n) {
        const std::size_t s = peers.open(world.port());
        peers.send(s, idOf("msgid_P_ENTERGS_REQ"), world.enterBody(n));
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
  state.counters["server_peak_rss_MiB"] = world.server.peakMiB();
}
BENCHMARK(BM_EnterVeteranRecord)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 2,000 connections that never enter, against their cap of 1,000: the
// oldest make room, and a player enters while they are open.
void BM_ConnectionBurst(benchmark::State& state) {
  constexpr std::size_t kBurst = 2000, kPendingCap = 1000;
  raiseDescriptorLimit();
  World world(1, {"--max-pending", std::to_string(kPendingCap)});
  if (!world.up()) return state.SkipWithError("the server did not start");
  if (world.sessions.size() != 1) return state.SkipWithError("the account did not log in");
  const double before = world.server.peakMiB();
  std::size_t open = 0, pushedOut = 0;
  double enterMs = 0;
  for (auto _ : state) {
    orv::test::GameSessionPeers peers;
    for (std::size_t i = 0; i < kBurst; ++i) peers.open(world.port());
    peers.waitFor(
        [&] {
          open = pushedOut = 0;
          for (std::size_t i = 0; i < kBurst; ++i) {
            pushedOut += peers.closedByPeer(i) ? 1 : 0;
            open += peers.connected(i) ? 1 : 0;
          }
          return open + pushedOut == kBurst && open <= kPendingCap;
        },
        30);
    const auto start = Clock::now();
    const std::size_t s = peers.open(world.port());
    peers.send(s, idOf("msgid_P_ENTERGS_REQ"), world.enterBody(0));
    if (!peers.waitFor([&] { return !peers.framesWithId(s, idOf("msgid_P_ENTERGS_ACK")).empty(); }, 30))
      return state.SkipWithError("the player did not enter during the burst");
    enterMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  state.counters["open"] = static_cast<double>(open);
  state.counters["pushed_out"] = static_cast<double>(pushedOut);
  state.counters["entry_during_burst_ms"] = enterMs;
  state.counters["server_rss_before_MiB"] = before;
  state.counters["server_peak_rss_MiB"] = world.server.peakMiB();
}
BENCHMARK(BM_ConnectionBurst)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
