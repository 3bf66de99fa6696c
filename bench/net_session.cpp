// Round trips of small messages through the game-server session over loopback,
// against an echo server. The echo server runs on a thread of its own (it is
// the far end, not the client); the session is polled as the frame loop would.
#include <benchmark/benchmark.h>

#include <asio.hpp>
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

}  // namespace
