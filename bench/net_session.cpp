// The game-server session over loopback: round trips of small messages against
// an echo server, and single polls under a server that never stops sending.
// The servers run on threads of their own (they are the far end, not the
// client); the session is polled as the frame loop would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <asio.hpp>
#include <atomic>
#include <thread>

#include "native/QzNetModule.h"

namespace {
using asio::ip::tcp;

class EchoServer {
 public:
  EchoServer()
      : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)), endpoint_(acceptor_.local_endpoint()) {
    thread_ = std::thread([this] {
      tcp::socket s(io_);
      asio::error_code ec;
      acceptor_.accept(s, ec);
      s.set_option(tcp::no_delay(true), ec);
      std::vector<char> buf(64 * 1024);
      while (!ec) {
        size_t n = s.read_some(asio::buffer(buf), ec);
        if (!ec) asio::write(s, asio::buffer(buf.data(), n), ec);
      }
    });
  }
  // The thread ends when the client closes; a connect releases an accept that
  // never got its client (the session failed to connect).
  ~EchoServer() {
    asio::io_context io;
    tcp::socket poke(io);
    asio::error_code ec;
    poke.connect(endpoint_, ec);
    poke.close(ec);
    thread_.join();
  }
  uint16_t port() const { return endpoint_.port(); }

 private:
  asio::io_context io_;
  tcp::acceptor acceptor_;  // used by the server thread only, once it runs
  tcp::endpoint endpoint_;
  std::thread thread_;
};

constexpr int kMessages = 100000;
constexpr int kWindow = 256;  // requests in flight, as a busy client might have

void BM_SessionRoundTrip(benchmark::State& state) {
  EchoServer echo;
  orv::CQzNetModule net;
  orv::CQzNetSession& session = *net.GetNetSession();
  bool up = false, failed = false;
  int received = 0;
  auto* proc = session.GetQzPacketProcessor();
  proc->RegisterCommand(orv::QzNetEvent::Establish, 0, [&](int32_t, uint32_t, int32_t, const std::string&) { up = true; });
  for (int32_t e : {orv::QzNetEvent::Error, orv::QzNetEvent::ConnTimeout, orv::QzNetEvent::Disconnect})
    proc->RegisterCommand(e, 0, [&](int32_t, uint32_t, int32_t, const std::string&) { failed = true; });
  proc->RegisterCommand(2001, 0, [&](int32_t, uint32_t, int32_t, const std::string&) { ++received; });
  net.Connect("127.0.0.1", echo.port());
  while (!up && !failed) net.Poll();
  if (failed) {
    state.SkipWithError("cannot connect to the echo server");
    return;
  }

  const std::string body = "{\"HeroID\":1203,\"Ext\":0}";
  for (auto _ : state) {
    int sent = 0;
    received = 0;
    while (received < kMessages && !failed) {
      while (sent < kMessages && sent - received < kWindow) {
        session.Send(2001, body, 0);
        ++sent;
      }
      net.Poll();
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kMessages});
  session.Disconnect();
}
BENCHMARK(BM_SessionRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// A server that never stops sending: after each accept it writes frames of
// one id as fast as the client takes them, until the client goes; then it
// waits for the next client. Runs on a thread of its own, like the echo server.
class FloodServer {
 public:
  explicit FloodServer(size_t bodyBytes)
      : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)), endpoint_(acceptor_.local_endpoint()) {
    std::string frame;
    const std::string body(bodyBytes, 'x');
    for (int i = 0; i < 64; ++i) {
      const uint32_t length = static_cast<uint32_t>(8 + body.size());
      for (uint32_t v : {length, 9001u, static_cast<uint32_t>(i + 1)})
        for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((v >> shift) & 0xff));
      frame += body;
    }
    batch_ = frame;
    thread_ = std::thread([this] {
      while (!stop_) {
        tcp::socket s(io_);
        asio::error_code ec;
        acceptor_.accept(s, ec);
        while (!ec && !stop_) asio::write(s, asio::buffer(batch_), ec);
      }
    });
  }
  // A connect releases an accept that waits for a client that never comes.
  ~FloodServer() {
    stop_ = true;
    asio::io_context io;
    tcp::socket poke(io);
    asio::error_code ec;
    poke.connect(endpoint_, ec);
    poke.close(ec);
    thread_.join();
  }
  uint16_t port() const { return endpoint_.port(); }

 private:
  asio::io_context io_;
  tcp::acceptor acceptor_;
  tcp::endpoint endpoint_;
  std::string batch_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// One Poll() under the flood, with the session's default bounds. Small frames
// outrun the delivery budget, fill the queue and get the connection closed
// (the benchmark then connects again, untimed); large frames are read at the
// byte budget and delivered as they come. Either way each Poll() stays within
// its budget: the counters report messages and bytes per poll.
void BM_PollUnderFlood(benchmark::State& state) {
  FloodServer flood(static_cast<size_t>(state.range(0)));
  orv::CQzNetModule net;
  orv::CQzNetSession& session = *net.GetNetSession();
  orv::QzNetConfig cfg = session.Config();
  cfg.heartbeatIntervalSecs = 0;
  session.SetConfig(cfg);
  bool up = false, failed = false;
  auto* proc = session.GetQzPacketProcessor();
  proc->RegisterCommand(orv::QzNetEvent::Establish, 0, [&](int32_t, uint32_t, int32_t, const std::string&) { up = true; });
  for (int32_t e : {orv::QzNetEvent::Error, orv::QzNetEvent::ConnTimeout})
    proc->RegisterCommand(e, 0, [&](int32_t, uint32_t, int32_t, const std::string&) { failed = true; });
  proc->RegisterCommand(orv::QzNetEvent::Disconnect, 0, [&](int32_t, uint32_t, int32_t, const std::string&) { up = false; });
  proc->RegisterCommand(9001, 0, [](int32_t, uint32_t, int32_t, const std::string& body) {
    benchmark::DoNotOptimize(body.data());
  });
  auto connect = [&] {
    net.Connect("127.0.0.1", flood.port());
    while (!up && !failed) net.Poll();
  };
  connect();
  if (failed) {
    state.SkipWithError("cannot connect to the flood server");
    return;
  }

  int64_t delivered = 0, bytes = 0, reconnects = 0;
  size_t mostDelivered = 0, mostBytes = 0, mostPending = 0;
  for (auto _ : state) {
    net.Poll();
    const auto stats = session.LastPoll();
    delivered += static_cast<int64_t>(stats.delivered);
    bytes += static_cast<int64_t>(stats.bytesRead);
    mostDelivered = std::max(mostDelivered, stats.delivered);
    mostBytes = std::max(mostBytes, stats.bytesRead);
    mostPending = std::max(mostPending, stats.pendingMessages);
    if (!up) {
      state.PauseTiming();
      ++reconnects;
      connect();
      state.ResumeTiming();
      if (failed) {
        state.SkipWithError("lost the flood server");
        break;
      }
    }
  }
  state.counters["msgs/poll"] = benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kAvgIterations);
  state.counters["bytes/poll"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.counters["max msgs/poll"] = static_cast<double>(mostDelivered);
  state.counters["max bytes/poll"] = static_cast<double>(mostBytes);
  state.counters["max pending"] = static_cast<double>(mostPending);
  state.counters["reconnects"] = static_cast<double>(reconnects);
  session.Disconnect();
}
BENCHMARK(BM_PollUnderFlood)->Arg(2)->Arg(4000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
