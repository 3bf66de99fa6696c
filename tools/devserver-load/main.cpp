// orvane-devserver-load: the development server under load and hostile
// peers, measured from outside. It starts the server program on a copy of
// the fixtures with as many accounts as sessions, logs every one in over
// HTTPS, enters each session as its own player and keeps requests of a mix
// in flight; optionally it first opens idle game connections and idle or
// slow user-centre connections, and times logins while they are open. It
// reports throughput, latency percentiles, the server's memory and CPU, and
// what became of the hostile connections.
//
//   orvane-devserver-load --sessions 200 --seconds 10 --mix mail,board,chat,lookup
//   orvane-devserver-load --sessions 10 --idle-http 500 --slow-http 500 --logins 5
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Flood.h"
#include "LoadRun.h"
#include "LocalServer.h"
#include "support/UserCenterLogin.h"

namespace {

using namespace orv::devload;
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: orvane-devserver-load [options]\n"
    "  --server PATH      the orvane-devserver to start (default: the one beside this program)\n"
    "  --fixtures DIR     the fixture folder it copies (default: the checkout's)\n"
    "  --sessions N       sessions, each its own account and player (default 200)\n"
    "  --in-flight K      requests each session keeps waiting (default 1)\n"
    "  --mix LIST         kind[:weight],... (default mail,board,chat,lookup)\n"
    "  --seconds S        measured (default 10), after --warmup S (default 2)\n"
    "  --threads T        of this client (default 4)\n"
    "  --idle-game N      connections to the game port that never enter\n"
    "  --idle-http N      connections to the user centre that send nothing\n"
    "  --slow-http N      user-centre connections that drip a request head\n"
    "  --logins N         logins timed while those are open (default 3 with any)\n"
    "  --server-arg ARG   passed on to the server (repeatable)\n"
    "  --json             the report as one JSON record\n";

struct Options {
  std::string server, fixtures = ORVANE_DEVSERVER_FIXTURES, mix = "mail,board,chat,lookup";
  int sessions = 200, inFlight = 1, threads = 4, logins = -1;
  double seconds = 10, warmup = 2;
  std::size_t idleGame = 0, idleHttp = 0, slowHttp = 0;
  std::vector<std::string> serverArgs;
  bool json = false;
};

bool number(const char* text, double lo, double hi, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && out >= lo && out <= hi;
}

// 0: go on; otherwise the exit code.
int parse(int argc, char** argv, Options& o) {
  o.server = std::string(argv[0]);
  o.server = o.server.substr(0, o.server.rfind('/') + 1) + "orvane-devserver";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return -1;
    }
    if (a == "--json") {
      o.json = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    const char* v = argv[++i];
    double n = 0;
    bool ok = true;
    if (a == "--server") o.server = v;
    else if (a == "--fixtures") o.fixtures = v;
    else if (a == "--mix") o.mix = v;
    else if (a == "--server-arg") o.serverArgs.push_back(v);
    else if (a == "--sessions" && (ok = number(v, 1, 10000, n))) o.sessions = static_cast<int>(n);
    else if (a == "--in-flight" && (ok = number(v, 1, 64, n))) o.inFlight = static_cast<int>(n);
    else if (a == "--threads" && (ok = number(v, 1, 64, n))) o.threads = static_cast<int>(n);
    else if (a == "--logins" && (ok = number(v, 0, 100, n))) o.logins = static_cast<int>(n);
    else if (a == "--seconds" && (ok = number(v, 0.1, 3600, n))) o.seconds = n;
    else if (a == "--warmup" && (ok = number(v, 0, 600, n))) o.warmup = n;
    else if (a == "--idle-game" && (ok = number(v, 0, 100000, n))) o.idleGame = static_cast<std::size_t>(n);
    else if (a == "--idle-http" && (ok = number(v, 0, 100000, n))) o.idleHttp = static_cast<std::size_t>(n);
    else if (a == "--slow-http" && (ok = number(v, 0, 100000, n))) o.slowHttp = static_cast<std::size_t>(n);
    else ok = false;
    if (!ok) {
      std::fprintf(stderr, "orvane-devserver-load: %s %s is not understood\n%s", a.c_str(), v, kUsage);
      return 2;
    }
  }
  if (o.logins < 0) o.logins = o.idleGame + o.idleHttp + o.slowHttp > 0 ? 3 : 0;
  return 0;
}

// The machine's load average of the last minute (other builds run on a
// shared machine); nothing where the system does not tell it.
std::optional<double> machineLoad() {
  std::ifstream in("/proc/loadavg");
  double one = 0;
  if (!(in >> one)) return std::nullopt;
  return one;
}

std::string withThousands(double v) {
  std::string digits = std::to_string(static_cast<long long>(v + 0.5));
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

// The run as a row of the load table in tools/devserver/README.md: the
// command, the figures, the server's memory and the machine it ran on.
std::string readmeRow(const std::string& command, double perSec, const Latency& all, double rss, double peak,
                      std::optional<double> loadBefore, std::optional<double> loadAfter) {
  char figures[256];
  std::snprintf(figures, sizeof figures, "| %s | %.1f / %.1f | %.0f (peak %.0f) |", withThousands(perSec).c_str(),
                all.p50Ms, all.p99Ms, rss, peak);
  char machine[128];
  if (loadBefore && loadAfter)
    std::snprintf(machine, sizeof machine, " %.1f to %.1f, %u cores |", *loadBefore, *loadAfter,
                  std::thread::hardware_concurrency());
  else
    std::snprintf(machine, sizeof machine, " not known, %u cores |", std::thread::hardware_concurrency());
  return "| `" + command + "` " + figures + machine;
}

nlohmann::json latencyJson(const Latency& l) {
  return {{"count", l.count}, {"errors", l.errors}, {"p50_ms", l.p50Ms}, {"p90_ms", l.p90Ms},
          {"p99_ms", l.p99Ms}, {"max_ms", l.maxMs}};
}

void printLatency(const char* what, const Latency& l) {
  std::printf("  %-10s %8llu answers, %llu with an error; ms p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", what,
              static_cast<unsigned long long>(l.count), static_cast<unsigned long long>(l.errors), l.p50Ms, l.p90Ms,
              l.p99Ms, l.maxMs);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (int rc = parse(argc, argv, o); rc != 0) return rc < 0 ? 0 : rc;
  std::string error;
  auto mix = parseMix(o.mix, error);
  if (!mix) {
    std::fprintf(stderr, "orvane-devserver-load: --mix: %s\n", error.c_str());
    return 2;
  }
  raiseDescriptorLimit();
  std::vector<std::string> args = o.serverArgs;
  // Every session needs a place, whatever the server's default cap.
  args.insert(args.end(), {"--max-sessions", std::to_string(std::max(o.sessions, 1000))});
  LocalServer server(o.server, o.fixtures, o.sessions, args);
  if (!server.up()) {
    std::fprintf(stderr, "orvane-devserver-load: %s\n", server.error().c_str());
    return 1;
  }
  nlohmann::json out = {{"sessions", o.sessions}, {"in_flight", o.inFlight}, {"mix", o.mix},
                        {"seconds", o.seconds},  {"warmup", o.warmup},      {"threads", o.threads}};
  const double rssAtStart = server.residentMiB();

  // The hostile peers first, so that the logins and the run meet them.
  Flood flood;
  if (o.idleGame) flood.idle(server.gamePort(), o.idleGame);
  if (o.idleHttp) flood.idle(server.userCentrePort(), o.idleHttp);
  if (o.slowHttp) flood.slowTls(server.userCentrePort(), o.slowHttp, server.caFile());
  const std::size_t hostile = o.idleGame + o.idleHttp + o.slowHttp;
  const auto settleBy = Clock::now() + std::chrono::seconds(10);
  while (hostile && flood.connected() + flood.failed() < hostile && Clock::now() < settleBy)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (hostile) {
    std::printf("hostile connections: %zu of %zu connected (%zu failed), %zu open\n", flood.connected(), hostile,
                flood.failed(), flood.openNow());
    out["hostile"] = {{"asked", hostile}, {"connected", flood.connected()}, {"failed", flood.failed()}};
  }
  // Logins timed one at a time while the hostile connections are open.
  nlohmann::json loginTimes = nlohmann::json::array();
  for (int i = 0; i < o.logins && !server.accounts().empty(); ++i) {
    const LoadAccount& a = server.accounts()[static_cast<std::size_t>(i) % server.accounts().size()];
    const auto start = Clock::now();
    const auto got = orv::test::logInAccounts(server.userCentre(), server.caFile(), {{a.name, a.password}}, 1, 30);
    const double secs = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("login %d while %zu hostile connections are open: %s in %.3f s\n", i + 1, flood.openNow(),
                got.empty() ? "FAILED" : "answered", secs);
    loginTimes.push_back({{"ok", !got.empty()}, {"secs", secs}, {"hostile_open", flood.openNow()}});
  }
  if (o.logins) out["logins"] = loginTimes;

  LoadConfig config;
  config.gamePort = server.gamePort();
  config.sessions = logInSessions(server, static_cast<std::size_t>(o.sessions));
  config.mix = *mix;
  config.inFlight = o.inFlight;
  config.threads = o.threads;
  config.warmupSecs = o.warmup;
  config.seconds = o.seconds;
  const double cpuBefore = server.cpuSecs();
  const std::optional<double> loadBefore = machineLoad();
  const LoadReport r = runLoad(config);
  const std::optional<double> loadAfter = machineLoad();
  const double cpu = server.cpuSecs() - cpuBefore;
  if (!r.error.empty()) {
    std::fprintf(stderr, "orvane-devserver-load: %s\n", r.error.c_str());
    return 1;
  }
  const double peak = server.peakMiB(), rss = server.residentMiB();
  std::printf("%zu sessions of %d logged in, %zu entered, %zu closed by the server; %d in flight each; mix %s\n",
              config.sessions.size(), o.sessions, r.entered, r.closedByServer, o.inFlight, o.mix.c_str());
  std::printf("%.0f requests/s over %.1f s (after %.1f s warm-up)\n", r.requestsPerSec, r.measuredSecs, o.warmup);
  printLatency("all", r.all);
  for (const auto& [kind, l] : r.byKind) printLatency(kind.c_str(), l);
  std::printf("server: resident %.1f MiB (%.1f at start), peak %.1f MiB; CPU %.2f s a second of the run\n", rss,
              rssAtStart, peak, cpu / (o.warmup + o.seconds + 1));
  if (hostile)
    std::printf("hostile connections: %zu still open, %zu closed by the server\n", flood.openNow(),
                flood.closedByServer());
  std::string command = "orvane-devserver-load";
  for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
  std::printf("README row: %s\n",
              readmeRow(command, r.requestsPerSec, r.all, rss, peak, loadBefore, loadAfter).c_str());
  out["logged_in"] = config.sessions.size();
  out["entered"] = r.entered;
  out["closed_by_server"] = r.closedByServer;
  out["requests_per_s"] = r.requestsPerSec;
  out["all"] = latencyJson(r.all);
  for (const auto& [kind, l] : r.byKind) out["by_kind"][kind] = latencyJson(l);
  out["server"] = {{"rss_mib", rss}, {"rss_at_start_mib", rssAtStart}, {"peak_rss_mib", peak},
                   {"cpu_per_s", cpu / (o.warmup + o.seconds + 1)}};
  out["machine"] = {{"cores", std::thread::hardware_concurrency()}};
  if (loadBefore) out["machine"]["load_before"] = *loadBefore;
  if (loadAfter) out["machine"]["load_after"] = *loadAfter;
  if (hostile) out["hostile"]["closed_by_server"] = flood.closedByServer();
  // A server that does not stop cleanly (a fault, a sanitizer's report) shows its log's end.
  const int exit = server.stop();
  out["server"]["exit_code"] = exit;
  if (exit != 0) {
    const std::string log = server.log();
    std::fprintf(stderr, "orvane-devserver-load: the server exited with %d; the end of its log:\n%s\n", exit,
                 log.substr(log.size() > 8000 ? log.size() - 8000 : 0).c_str());
  }
  if (o.json) std::printf("%s\n", out.dump().c_str());
  return exit == 0 && r.entered == config.sessions.size() && !config.sessions.empty() ? 0 : 1;
}
