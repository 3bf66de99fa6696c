#include "Flood.h"

// A standard header comes before Asio: Asio chooses its allocator by the
// standard library's settings, and every file must see the same choice.
#include <cstddef>
#include <asio.hpp>
#include <asio/ssl.hpp>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orv::devload {
namespace {

using asio::ip::tcp;

// A head that goes on: its end never comes.
constexpr const char* kDrip = "POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";

}  // namespace

struct Flood::Impl {
  asio::io_context io;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{io.get_executor()};
  std::optional<asio::ssl::context> tls;
  std::vector<std::shared_ptr<void>> held;  // every connection, until the flood goes
  std::thread thread;
};

namespace {

// Connected, and nothing sent: whatever the server sends is read, its close counted.
struct Idle : std::enable_shared_from_this<Idle> {
  Idle(asio::io_context& io, std::atomic<std::size_t>& closed) : socket(io), closed(closed) {}
  void readOn() {
    socket.async_read_some(asio::buffer(buf), [self = shared_from_this()](const asio::error_code& e, std::size_t) {
      if (!e) return self->readOn();
      if (e != asio::error::operation_aborted) ++self->closed;
    });
  }
  tcp::socket socket;
  std::atomic<std::size_t>& closed;
  std::array<char, 256> buf{};
};

// The handshake done, then a head a byte at a time; the server's answer (a
// time-out's 408) or its close ends the drip.
struct Slow : std::enable_shared_from_this<Slow> {
  Slow(asio::io_context& io, asio::ssl::context& ctx, std::atomic<std::size_t>& closed, double byteSecs)
      : stream(io, ctx), timer(io), closed(closed), byteSecs(byteSecs) {}
  void start() {
    stream.async_read_some(asio::buffer(buf), [self = shared_from_this()](const asio::error_code& r, std::size_t) {
      if (r == asio::error::operation_aborted) return;
      ++self->closed;
      self->over = true;
      self->timer.cancel();
    });
    drip();
  }
  void drip() {
    if (over) return;
    static const std::string head = kDrip;
    byte = sent < head.size() ? head[sent] : 'x';
    ++sent;
    asio::async_write(stream, asio::buffer(&byte, 1), [self = shared_from_this()](const asio::error_code& w, std::size_t) {
      if (w || self->over) return;
      self->timer.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(self->byteSecs)));
      self->timer.async_wait([self](const asio::error_code& t) {
        if (!t) self->drip();
      });
    });
  }
  asio::ssl::stream<tcp::socket> stream;
  asio::steady_timer timer;
  std::atomic<std::size_t>& closed;
  const double byteSecs;
  std::size_t sent = 0;
  char byte = 0;
  bool over = false;
  std::array<char, 256> buf{};
};

}  // namespace

Flood::Flood() : impl_(std::make_unique<Impl>()) {
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

Flood::~Flood() {
  asio::post(impl_->io, [impl = impl_.get()] {
    for (auto& c : impl->held) c.reset();
    impl->io.stop();
  });
  impl_->thread.join();
}

void Flood::idle(uint16_t port, std::size_t n) {
  asio::post(impl_->io, [this, port, n] {
    for (std::size_t i = 0; i < n; ++i) {
      auto c = std::make_shared<Idle>(impl_->io, closed_);
      impl_->held.push_back(c);
      c->socket.async_connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), [this, c](const asio::error_code& ec) {
        if (ec) {
          ++failed_;
          return;
        }
        ++connected_;
        c->readOn();
      });
    }
  });
}

void Flood::slowTls(uint16_t port, std::size_t n, const std::string& caFile, double byteSecs) {
  asio::post(impl_->io, [this, port, n, caFile, byteSecs] {
    if (!impl_->tls) {
      impl_->tls.emplace(asio::ssl::context::tls_client);
      asio::error_code ec;
      impl_->tls->load_verify_file(caFile, ec);
      impl_->tls->set_verify_mode(ec ? asio::ssl::verify_none : asio::ssl::verify_peer);
    }
    for (std::size_t i = 0; i < n; ++i) {
      auto c = std::make_shared<Slow>(impl_->io, *impl_->tls, closed_, byteSecs);
      impl_->held.push_back(c);
      c->stream.next_layer().async_connect(tcp::endpoint(asio::ip::address_v4::loopback(), port),
                                           [this, c](const asio::error_code& ec) {
                                             if (ec) {
                                               ++failed_;
                                               return;
                                             }
                                             c->stream.async_handshake(asio::ssl::stream_base::client,
                                                                       [this, c](const asio::error_code& e) {
                                                                         if (e) {
                                                                           ++failed_;
                                                                           return;
                                                                         }
                                                                         ++connected_;
                                                                         c->start();
                                                                       });
                                           });
    }
  });
}

}  // namespace orv::devload
