#include "LoadRun.h"

#include <sys/resource.h>

// A standard header comes before Asio: Asio chooses its allocator by the
// standard library's settings, and every file must see the same choice.
#include <cstddef>
#include <asio.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <thread>

#include "support/GameSessionPeers.h"
#include "support/ScriptedTcpPeer.h"
#include "support/UserCenterLogin.h"

namespace orv::devload {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

struct Kind {
  const char* kind;
  const char* request;
  const char* body;
};
// The mix of a player who reads: the mailbox, a board, the world chat, another player's card.
const Kind kKinds[] = {
    {"mail", "msgid_P_OPEN_MAIL_REQ", R"({"Ext":0})"},
    {"board", "msgid_P_GET_HPTOP10_REQ", R"({"Ext":0})"},
    {"chat", "msgid_P_GET_CHATMSG_REQ", R"({"ChnlID":2,"MsgIdx":0})"},
    {"lookup", "msgid_P_GET_PLAYER_REQ", R"({"PlayerID":{PLAYER}})"},
    {"heartbeat", "msgid_P_HEARTBEAT_REQ", R"({"Ext":0})"},
};
constexpr const char* kPlayerMark = "{PLAYER}";

int64_t nanosOf(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// The answer's ErrCode; 0 when it names none. The world writes its keys in
// order, and none of the mix's answers nests another ErrCode before its own.
int64_t errCodeOf(const std::string& body) {
  static const std::string kKey = "\"ErrCode\":";
  const auto at = body.find(kKey);
  if (at == std::string::npos) return 0;
  return std::strtoll(body.c_str() + at + kKey.size(), nullptr, 10);
}

struct Shared {
  std::atomic<std::size_t> entered{0};
  std::atomic<int64_t> from{INT64_MAX}, to{INT64_MAX};  // the measured span, steady nanoseconds
  std::atomic<bool> stop{false};
};

struct Sample {
  uint32_t kind;
  uint32_t micros;
  bool error;
};

struct Outstanding {
  int32_t ack;
  uint32_t kind;
  Clock::time_point sent;
};

// One thread's sessions.
class Worker {
 public:
  Worker(const LoadConfig& config, Shared& shared, std::vector<std::size_t> indexes)
      : config_(config), shared_(shared) {
    enterReq_ = test::ScriptedTcpPeer::idOf("msgid_P_ENTERGS_REQ");
    enterAck_ = test::ScriptedTcpPeer::idOf("msgid_P_ENTERGS_ACK");
    for (const auto& m : config.mix) {
      const int32_t id = test::ScriptedTcpPeer::idOf(m.request);
      for (int w = 0; w < m.weight; ++w) turns_.push_back({id, static_cast<uint32_t>(&m - config.mix.data())});
    }
    for (std::size_t i : indexes) {
      auto s = std::make_shared<Sess>(io_);
      s->index = i;
      s->turn = i % turns_.size();
      const auto& all = config.sessions;
      const std::string other = std::to_string(all[(i + 1) % all.size()].playerId);
      for (const auto& m : config.mix) {
        std::string body = m.body;
        if (auto at = body.find(kPlayerMark); at != std::string::npos) body.replace(at, std::string(kPlayerMark).size(), other);
        s->bodies.push_back(std::move(body));
      }
      sessions_.push_back(std::move(s));
    }
  }

  void run() {
    for (auto& s : sessions_) connect(s);
    watch();
    io_.run();
  }

  std::vector<Sample> samples;
  std::size_t closed = 0;

 private:
  struct Sess {
    explicit Sess(asio::io_context& io) : socket(io) {}
    tcp::socket socket;
    std::size_t index = 0;
    std::vector<std::string> bodies;
    std::size_t turn = 0;
    uint32_t serial = 1;
    bool entered = false, gone = false, writing = false;
    std::string inbox, outbox, inflight;
    std::deque<Outstanding> waiting;
    std::vector<test::PeerFrame> frames;
    std::array<char, 64 * 1024> buf{};
  };
  using SessPtr = std::shared_ptr<Sess>;

  void connect(const SessPtr& s) {
    s->socket.async_connect(tcp::endpoint(asio::ip::address_v4::loopback(), config_.gamePort),
                            [this, s](const asio::error_code& ec) {
                              if (ec) return lose(s);
                              asio::error_code ignored;
                              s->socket.set_option(tcp::no_delay(true), ignored);
                              const auto& me = config_.sessions[s->index];
                              const std::string enter = "{\"ChannelID\":\"0\",\"PlayerID\":" + std::to_string(me.playerId) +
                                                        ",\"SID\":\"" + me.sid + "\",\"UserID\":" +
                                                        std::to_string(me.userId) + "}";
                              queue(s, enterReq_, enter);
                              read(s);
                            });
  }

  void lose(const SessPtr& s) {
    if (s->gone) return;
    s->gone = true;
    // The run's own end closes every session; only the server's closings count.
    if (!shared_.stop) ++closed;
    asio::error_code ec;
    s->socket.close(ec);
  }

  void queue(const SessPtr& s, int32_t id, const std::string& body) {
    s->outbox += test::encodePeerFrame(id, s->serial++, body);
    flush(s);
  }

  void flush(const SessPtr& s) {
    if (s->writing || s->outbox.empty() || s->gone) return;
    s->inflight.swap(s->outbox);
    s->outbox.clear();
    s->writing = true;
    asio::async_write(s->socket, asio::buffer(s->inflight), [this, s](const asio::error_code& ec, std::size_t) {
      s->writing = false;
      if (ec) return lose(s);
      s->inflight.clear();
      flush(s);
    });
  }

  void read(const SessPtr& s) {
    s->socket.async_read_some(asio::buffer(s->buf), [this, s](const asio::error_code& ec, std::size_t n) {
      if (ec || s->gone) return lose(s);
      s->inbox.append(s->buf.data(), n);
      s->frames.clear();
      if (!test::takePeerFrames(s->inbox, s->frames)) return lose(s);
      for (const auto& f : s->frames) onFrame(s, f);
      read(s);
    });
  }

  void onFrame(const SessPtr& s, const test::PeerFrame& f) {
    if (!s->entered) {
      if (f.msgID != enterAck_) return;
      if (errCodeOf(f.body) != 0) return lose(s);
      s->entered = true;
      ++shared_.entered;
      for (int i = 0; i < config_.inFlight; ++i) next(s);
      return;
    }
    // Pushes come between the answers; an answer is the next one awaited.
    if (s->waiting.empty() || f.msgID != s->waiting.front().ack) return;
    const Outstanding o = s->waiting.front();
    s->waiting.pop_front();
    const int64_t sent = nanosOf(o.sent);
    if (sent >= shared_.from.load() && sent < shared_.to.load()) {
      const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - o.sent).count();
      samples.push_back({o.kind, static_cast<uint32_t>(std::min<int64_t>(micros, UINT32_MAX)), errCodeOf(f.body) != 0});
    }
    next(s);
  }

  // The session's next request of the mix, unless the measured span is over.
  void next(const SessPtr& s) {
    const auto now = Clock::now();
    if (nanosOf(now) >= shared_.to.load() || s->gone) return;
    const auto [id, kind] = turns_[s->turn];
    s->turn = (s->turn + 1) % turns_.size();
    s->waiting.push_back({id + 1, kind, now});
    queue(s, id, s->bodies[kind]);
  }

  void watch() {
    auto timer = std::make_shared<asio::steady_timer>(io_, std::chrono::milliseconds(50));
    timer->async_wait([this, timer](const asio::error_code&) {
      if (!shared_.stop) return watch();
      for (auto& s : sessions_) {
        asio::error_code ec;
        s->socket.close(ec);
      }
      io_.stop();
    });
  }

  const LoadConfig& config_;
  Shared& shared_;
  asio::io_context io_;
  std::vector<SessPtr> sessions_;
  std::vector<std::pair<int32_t, uint32_t>> turns_;  // request id, mix entry
  int32_t enterReq_ = 0, enterAck_ = 0;
};

// Nearest-rank percentiles of the samples' times.
Latency latencyOf(std::vector<uint32_t> micros, uint64_t errors) {
  Latency l;
  l.count = micros.size();
  l.errors = errors;
  if (micros.empty()) return l;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) {
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(micros.size())));
    return micros[std::min(micros.size() - 1, rank == 0 ? 0 : rank - 1)] / 1000.0;
  };
  l.p50Ms = at(0.50);
  l.p90Ms = at(0.90);
  l.p99Ms = at(0.99);
  l.maxMs = micros.back() / 1000.0;
  return l;
}

}  // namespace

void raiseDescriptorLimit() {
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
    r.rlim_cur = r.rlim_max;
    setrlimit(RLIMIT_NOFILE, &r);
  }
}

std::string mixKinds() {
  std::string out;
  for (const Kind& k : kKinds) out += std::string(out.empty() ? "" : ", ") + k.kind + " (" + k.request + ")";
  return out;
}

std::optional<std::vector<MixEntry>> parseMix(const std::string& text, std::string& error) {
  std::vector<MixEntry> out;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t comma = text.find(',', pos);
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(pos, comma - pos);
    pos = comma + 1;
    const auto colon = item.find(':');
    const std::string kind = item.substr(0, colon);
    int weight = 1;
    if (colon != std::string::npos) {
      char* end = nullptr;
      const long w = std::strtol(item.c_str() + colon + 1, &end, 10);
      if (end == item.c_str() + colon + 1 || *end != '\0' || w < 1 || w > 100) {
        error = "the weight of \"" + item + "\" is no whole number from 1 to 100";
        return std::nullopt;
      }
      weight = static_cast<int>(w);
    }
    const Kind* k = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const Kind& c) { return kind == c.kind; });
    if (k == std::end(kKinds)) {
      error = "\"" + kind + "\" is none of the mix's kinds: " + mixKinds();
      return std::nullopt;
    }
    out.push_back({k->kind, k->request, k->body, weight});
  }
  return out;
}

std::vector<LoadConfig::Session> logInSessions(const LocalServer& server, std::size_t count) {
  std::vector<std::pair<std::string, std::string>> list;
  const auto& accounts = server.accounts();
  for (std::size_t i = 0; i < std::min(count, accounts.size()); ++i)
    list.emplace_back(accounts[i].name, accounts[i].password);
  const auto logins = test::logInAccounts(server.userCentre(), server.caFile(), list, 16, 120);
  std::vector<LoadConfig::Session> out;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (auto it = logins.find(accounts[i].name); it != logins.end())
      out.push_back({it->second.userId, it->second.sid, accounts[i].playerId});
  return out;
}

LoadReport runLoad(const LoadConfig& config) {
  LoadReport report;
  report.sessions = config.sessions.size();
  if (config.sessions.empty() || config.mix.empty()) {
    report.error = "no sessions or no mix";
    return report;
  }
  Shared shared;
  const std::size_t threads = std::clamp<std::size_t>(static_cast<std::size_t>(config.threads), 1, config.sessions.size());
  std::vector<std::unique_ptr<Worker>> workers;
  for (std::size_t t = 0; t < threads; ++t) {
    std::vector<std::size_t> mine;
    for (std::size_t i = t; i < config.sessions.size(); i += threads) mine.push_back(i);
    workers.push_back(std::make_unique<Worker>(config, shared, std::move(mine)));
  }
  std::vector<std::thread> running;
  for (auto& w : workers) running.emplace_back([&w] { w->run(); });

  const auto enterBy = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(config.enterLimitSecs));
  while (shared.entered < config.sessions.size() && Clock::now() < enterBy)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  report.entered = shared.entered;
  const auto from = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(config.warmupSecs));
  const auto to = from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(config.seconds));
  shared.from = nanosOf(from);
  shared.to = nanosOf(to);
  // The answers to the last requests come in meanwhile.
  std::this_thread::sleep_until(to + std::chrono::seconds(1));
  shared.stop = true;
  for (auto& t : running) t.join();

  report.measuredSecs = config.seconds;
  std::vector<uint32_t> all;
  std::vector<std::vector<uint32_t>> byKind(config.mix.size());
  std::vector<uint64_t> errorsByKind(config.mix.size(), 0);
  uint64_t errors = 0;
  for (auto& w : workers) {
    report.closedByServer += w->closed;
    for (const Sample& s : w->samples) {
      all.push_back(s.micros);
      byKind[s.kind].push_back(s.micros);
      errors += s.error;
      errorsByKind[s.kind] += s.error;
    }
  }
  report.requestsPerSec = static_cast<double>(all.size()) / config.seconds;
  report.all = latencyOf(std::move(all), errors);
  for (std::size_t k = 0; k < config.mix.size(); ++k)
    report.byKind.emplace_back(config.mix[k].kind, latencyOf(std::move(byKind[k]), errorsByKind[k]));
  return report;
}

}  // namespace orv::devload
