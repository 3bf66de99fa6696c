#include "support/ScriptedHttpServer.h"

// A standard header comes before Asio: Asio chooses its allocator by the
// standard library's settings, and every file must see the same choice.
#include <cstddef>
#include <asio.hpp>
#include <asio/ssl.hpp>
#include <openssl/ssl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

#include "support/TlsTestIdentity.h"

namespace orv::test {
namespace {

using asio::ip::tcp;
using Duration = std::chrono::steady_clock::duration;

constexpr size_t kReadPiece = 16 * 1024;
constexpr size_t kWritePiece = 64 * 1024;
// After a refusal the rest of the request is read and dropped for a moment,
// so the client sees the answer rather than a reset.
constexpr double kDrainSeconds = 0.5;
constexpr size_t kDrainBytes = 1u << 20;
// Out of descriptors with nothing to push out: the next accept waits this long.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

Duration seconds(double s) { return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s)); }

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string trimmed(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return std::string(v);
}

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    default: return "Status";
  }
}

// A Content-Length value: digits only (blanks around them allowed), at most
// `cap`. 400 for anything else, 413 for a length past the cap.
struct BodyLength {
  size_t bytes = 0;
  int refusal = 0;
};
BodyLength bodyLength(std::string_view raw, size_t cap) {
  const std::string v = trimmed(raw);
  if (v.empty() || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; })) return {0, 400};
  uint64_t n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec == std::errc::result_out_of_range || n > cap) return {0, 413};
  if (ec != std::errc() || end != v.data() + v.size()) return {0, 400};
  return {static_cast<size_t>(n), 0};
}

// The server reads a body by its Content-Length only. A request that frames
// its body by a transfer coding instead is refused as HTTP/1.1 says: 400
// when chunked is not the last coding (the body's end cannot be known) or
// comes twice, 501 for a coding the server does not know, and 411 for a
// chunked body, which this server does not take: the client must send its
// length.
int transferCodingRefusal(const std::string& value) {
  std::vector<std::string> codings;
  for (size_t pos = 0; pos <= value.size();) {
    size_t comma = value.find(',', pos);
    if (comma == std::string::npos) comma = value.size();
    std::string coding = lower(trimmed(std::string_view(value).substr(pos, comma - pos)));
    coding = trimmed(coding.substr(0, coding.find(';')));
    if (!coding.empty()) codings.push_back(std::move(coding));
    pos = comma + 1;
  }
  if (codings.empty() || codings.back() != "chunked") return 400;
  if (std::count(codings.begin(), codings.end(), "chunked") > 1) return 400;
  return codings.size() > 1 ? 501 : 411;
}

}  // namespace

namespace scripted_http {

// Computed answers: at most `most` threads, started as they are needed.
class Jobs {
 public:
  explicit Jobs(size_t most) : most_(std::max<size_t>(most, 1)) {}
  ~Jobs() { stop(); }
  Jobs(const Jobs&) = delete;
  Jobs& operator=(const Jobs&) = delete;

  void run(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    queue_.push_back(std::move(job));
    // A thread woken but not yet running still counts as idle.
    if (queue_.size() > idle_ && threads_.size() < most_) threads_.emplace_back([this] { loop(); });
    wake_.notify_one();
  }
  // Waits for the jobs that run; the ones still queued are dropped.
  void stop() {
    std::deque<std::function<void()>> dropped;
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return;
      stopped_ = true;
      wake_.notify_all();
    }
    for (auto& t : threads_) t.join();
    std::lock_guard lock(mutex_);
    dropped.swap(queue_);
  }

 private:
  void loop() {
    std::unique_lock lock(mutex_);
    while (!stopped_) {
      if (queue_.empty()) {
        ++idle_;
        wake_.wait(lock, [this] { return stopped_ || !queue_.empty(); });
        --idle_;
        continue;
      }
      std::function<void()> job = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      job();
      job = nullptr;  // what it holds goes outside the lock
      lock.lock();
    }
  }

  const size_t most_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopped_ = false;
};

}  // namespace scripted_http

struct ScriptedHttpServer::Impl {
  class Conn;

  Impl(const TlsTestIdentity* identity, HttpServerLimits l)
      : acceptor(io), retry(io), limits(l), tlsWanted(identity != nullptr), jobs(l.workers) {
    if (identity && identity->serverContext()) {
      // The context stays the identity's; the server holds a reference of its own.
      auto* ctx = static_cast<SSL_CTX*>(identity->serverContext());
      SSL_CTX_up_ref(ctx);
      tls.emplace(ctx);
    }
  }

  void accept();
  void admit(tcp::socket socket);
  // The oldest connection still being read, closed to make room; false when none is.
  bool pushOutOldestReading();
  // Counts and keeps the request; the route that answers it.
  HttpRoute routeFor(const ReceivedRequest& req);
  void stop();

  // The context comes first: whatever its handlers still hold goes with it,
  // while the rest of the server stands.
  asio::io_context io;
  tcp::acceptor acceptor;
  asio::steady_timer retry;
  std::optional<asio::ssl::context> tls;
  const HttpServerLimits limits;
  const bool tlsWanted;
  // Every open connection, oldest first (the server's thread only).
  std::list<std::shared_ptr<Conn>> open;
  std::atomic<size_t> openCount{0};
  bool stopping = false;
  scripted_http::Jobs jobs;
  mutable std::mutex mutex;
  std::map<std::string, HttpRoute> routes;
  std::deque<ReceivedRequest> received;
  size_t receivedCount = 0;
  std::thread thread;
};

// One accepted socket, plain or TLS. Every step is asynchronous on the
// server's thread, and every wait has an end: the read deadline counts from
// the accept (the handshake, the head and the body all within it), an
// answer's write from the last byte the client took.
class ScriptedHttpServer::Impl::Conn : public std::enable_shared_from_this<Conn> {
 public:
  Conn(Impl& impl, tcp::socket socket) : impl_(impl), deadline_(impl.io), pause_(impl.io) {
    if (impl.tls) secure_.emplace(std::move(socket), *impl.tls);
    else plain_.emplace(std::move(socket));
  }

  void start(std::list<std::shared_ptr<Conn>>::iterator at) {
    at_ = at;
    arm(impl_.limits.readDeadlineSeconds, [](Conn& c) { c.late(); });
    if (!secure_) {
      phase_ = Phase::Reading;
      readMore();
      return;
    }
    phase_ = Phase::Handshake;
    // A client that refuses our certificate ends it; one that stalls meets the deadline.
    secure_->async_handshake(asio::ssl::stream_base::server, [self = shared_from_this()](const asio::error_code& ec) {
      if (self->phase_ != Phase::Handshake) return;
      if (ec) return self->close();
      self->phase_ = Phase::Reading;
      self->readMore();
    });
  }

  // Still within its read deadline: the connection to push out first.
  bool reading() const { return phase_ == Phase::Handshake || phase_ == Phase::Reading; }

  void close() {
    if (phase_ == Phase::Closed) return;
    auto keep = shared_from_this();
    phase_ = Phase::Closed;
    disarm();
    pause_.cancel();
    asio::error_code ec;
    // No close_notify: the peer may already be gone.
    lowest().close(ec);
    impl_.open.erase(at_);
    --impl_.openCount;
  }

 private:
  enum class Phase { Accepted, Handshake, Reading, Answering, Closed };
  using Then = std::function<void(Conn&)>;

  tcp::socket& lowest() { return secure_ ? secure_->next_layer() : *plain_; }

  template <typename Handler>
  void readSome(Handler&& h) {
    if (secure_) secure_->async_read_some(asio::buffer(buf_), std::forward<Handler>(h));
    else plain_->async_read_some(asio::buffer(buf_), std::forward<Handler>(h));
  }

  // The one deadline of the moment (reading, a write's stall, the drain);
  // arming again replaces it.
  void arm(double secs, Then onLate) {
    const uint64_t gen = ++deadlineGen_;
    deadline_.expires_after(seconds(secs));
    deadline_.async_wait([self = shared_from_this(), gen, onLate = std::move(onLate)](const asio::error_code& ec) {
      if (ec || self->phase_ == Phase::Closed || gen != self->deadlineGen_) return;
      onLate(*self);
    });
  }
  void disarm() {
    ++deadlineGen_;
    deadline_.cancel();
  }

  void late() {
    if (phase_ == Phase::Handshake) return close();
    if (phase_ == Phase::Reading) refuse(408);
  }

  void readMore() {
    readSome([self = shared_from_this()](const asio::error_code& ec, size_t n) { self->onRead(ec, n); });
  }

  void onRead(const asio::error_code& ec, size_t n) {
    if (phase_ != Phase::Reading) return;  // closed, or refused, meanwhile
    if (ec) return close();
    data_.append(buf_.data(), n);
    if (!headRead_) {
      // Not HTTP at all (a TLS hello sent to the plain server): refuse at once.
      if (!(data_[0] >= 'A' && data_[0] <= 'Z')) return refuse(400);
      headEnd_ = data_.find("\r\n\r\n");
      const size_t cap = impl_.limits.maxHeadBytes;
      if (headEnd_ == std::string::npos ? data_.size() > cap : headEnd_ > cap) return refuse(431);
      if (headEnd_ == std::string::npos) return readMore();
      if (int refusal = readHead()) return refuse(refusal);
      headRead_ = true;
    }
    if (data_.size() - (headEnd_ + 4) < bodyBytes_) return readMore();
    req_.body = data_.substr(headEnd_ + 4, bodyBytes_);
    data_.clear();
    data_.shrink_to_fit();
    dispatch();
  }

  // The request line and the headers; 0, or the status of the refusal.
  int readHead() {
    const std::string head = data_.substr(0, headEnd_);
    const size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
    if (sp1 == std::string::npos || sp2 <= sp1) return 400;
    req_.method = requestLine.substr(0, sp1);
    req_.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    req_.path = req_.target.substr(0, req_.target.find('?'));
    std::string codings;
    bool coded = false;
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
      size_t end = head.find("\r\n", pos);
      if (end == std::string::npos) end = head.size();
      const std::string line = head.substr(pos, end - pos);
      pos = end + 2;
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      const std::string name = lower(line.substr(0, colon));
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      // Two lengths that disagree leave the body's end unknown.
      if (auto it = req_.headers.find(name); name == "content-length" && it != req_.headers.end() && it->second != value)
        return 400;
      // Transfer codings may come over several lines; they read as one list.
      if (name == "transfer-encoding") {
        codings += (coded ? "," : "") + value;
        coded = true;
      }
      req_.headers[name] = value;
    }
    const auto length = req_.headers.find("content-length");
    if (coded) {
      // Both framings at once is how requests are smuggled past a proxy.
      if (length != req_.headers.end()) return 400;
      return transferCodingRefusal(codings);
    }
    if (length == req_.headers.end()) return 0;
    const BodyLength body = bodyLength(length->second, impl_.limits.maxBodyBytes);
    bodyBytes_ = body.bytes;
    return body.refusal;
  }

  // Answers a request the server will not serve, then drops what the client
  // still sends for a moment so that the answer is read, not reset away.
  void refuse(int status) {
    phase_ = Phase::Answering;
    disarm();
    write("HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
          [](Conn& c) { c.drain(); });
  }
  void drain() {
    asio::error_code ec;
    // A read of the request may still wait (the deadline came first); the
    // drain takes over the socket's reading.
    lowest().cancel(ec);
    lowest().shutdown(tcp::socket::shutdown_send, ec);
    arm(kDrainSeconds, [](Conn& c) { c.close(); });
    drainSome();
  }
  void drainSome() {
    lowest().async_read_some(asio::buffer(buf_), [self = shared_from_this()](const asio::error_code& ec, size_t n) {
      if (self->phase_ == Phase::Closed) return;
      self->drained_ += n;
      if (ec || self->drained_ >= kDrainBytes) return self->close();
      self->drainSome();
    });
  }

  void dispatch() {
    phase_ = Phase::Answering;
    disarm();
    route_ = impl_.routeFor(req_);
    if (!route_.responder) return answer();
    // Computed on the pool, answered back on the server's thread.
    impl_.jobs.run([self = shared_from_this(), fn = std::move(route_.responder)] {
      HttpRoute r = fn(self->req_);
      r.responder = nullptr;
      asio::post(self->impl_.io, [self, r = std::move(r)]() mutable {
        if (self->phase_ == Phase::Closed) return;
        self->route_ = std::move(r);
        self->answer();
      });
    });
  }

  void answer() {
    if (route_.neverAnswer) return listen();
    if (route_.delaySeconds <= 0) return respond();
    pause_.expires_after(seconds(route_.delaySeconds));
    pause_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
      if (!ec && self->phase_ != Phase::Closed) self->respond();
    });
  }

  // Holds the connection open and silent until the client gives up.
  void listen() {
    readSome([self = shared_from_this()](const asio::error_code& ec, size_t) {
      if (self->phase_ == Phase::Closed) return;
      if (ec) return self->close();
      self->listen();
    });
  }

  void respond() {
    std::string head = "HTTP/1.1 " + std::to_string(route_.status) + " " + reason(route_.status) + "\r\n";
    for (const auto& [name, value] : route_.headers) head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n";
    if (route_.chunkSize > 0) {
      write(head + "Transfer-Encoding: chunked\r\n\r\n", [](Conn& c) { c.nextChunk(0); });
      return;
    }
    head += "Content-Length: " + std::to_string(route_.body.size()) + "\r\n\r\n";
    if (route_.closeEarly) {
      write(head + route_.body.substr(0, route_.body.size() / 2), [](Conn& c) { c.close(); });
      return;
    }
    write(head + route_.body, [](Conn& c) { c.close(); });
  }

  void nextChunk(size_t off) {
    if (off >= route_.body.size()) return write("0\r\n\r\n", [](Conn& c) { c.close(); });
    auto send = [off](Conn& c) {
      const std::string piece = c.route_.body.substr(off, c.route_.chunkSize);
      char size[32];
      std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
      const size_t next = off + c.route_.chunkSize;
      c.write(std::string(size) + piece + "\r\n", [next](Conn& again) { again.nextChunk(next); });
    };
    if (off == 0 || route_.chunkDelaySeconds <= 0) return send(*this);
    pause_.expires_after(seconds(route_.chunkDelaySeconds));
    pause_.async_wait([self = shared_from_this(), send](const asio::error_code& ec) {
      if (!ec && self->phase_ != Phase::Closed) send(*self);
    });
  }

  // Writes `text` a piece at a time; a piece the client takes nothing of for
  // the stall limit closes the connection. `then` runs once all went out.
  void write(std::string text, Then then) {
    out_ = std::move(text);
    outAt_ = 0;
    then_ = std::move(then);
    writeSome();
  }
  void writeSome() {
    if (outAt_ >= out_.size()) {
      disarm();
      out_.clear();
      out_.shrink_to_fit();
      Then next = std::move(then_);
      then_ = nullptr;
      return next(*this);
    }
    const size_t n = std::min(kWritePiece, out_.size() - outAt_);
    arm(impl_.limits.writeStallSeconds, [](Conn& c) { c.close(); });
    auto done = [self = shared_from_this()](const asio::error_code& ec, size_t written) {
      if (self->phase_ == Phase::Closed) return;
      if (ec) return self->close();
      self->outAt_ += written;
      self->writeSome();
    };
    const auto piece = asio::buffer(out_.data() + outAt_, n);
    if (secure_) asio::async_write(*secure_, piece, std::move(done));
    else asio::async_write(*plain_, piece, std::move(done));
  }

  Impl& impl_;
  std::optional<asio::ssl::stream<tcp::socket>> secure_;
  std::optional<tcp::socket> plain_;
  std::list<std::shared_ptr<Conn>>::iterator at_;
  Phase phase_ = Phase::Accepted;
  asio::steady_timer deadline_;
  uint64_t deadlineGen_ = 0;
  asio::steady_timer pause_;
  std::array<char, kReadPiece> buf_{};
  std::string data_;
  bool headRead_ = false;
  size_t headEnd_ = 0;
  size_t bodyBytes_ = 0;
  size_t drained_ = 0;
  ReceivedRequest req_;
  HttpRoute route_;
  std::string out_;
  size_t outAt_ = 0;
  Then then_;
};

void ScriptedHttpServer::Impl::accept() {
  acceptor.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
    if (stopping) return;
    if (!ec) {
      admit(std::move(socket));
      accept();
      return;
    }
    if (ec == asio::error::operation_aborted) return;
    // Out of descriptors: one held by a client still being read is given up
    // first; with none such, the next accept waits a moment.
    const bool outOfDescriptors = ec.value() == EMFILE || ec.value() == ENFILE;
    if (outOfDescriptors && pushOutOldestReading()) {
      accept();
      return;
    }
    retry.expires_after(kAcceptRetry);
    retry.async_wait([this](const asio::error_code& e) {
      if (!e && !stopping) accept();
    });
  });
}

bool ScriptedHttpServer::Impl::pushOutOldestReading() {
  auto oldest = std::find_if(open.begin(), open.end(), [](const auto& c) { return c->reading(); });
  if (oldest == open.end()) return false;
  std::shared_ptr<Conn> victim = *oldest;
  victim->close();
  return true;
}

void ScriptedHttpServer::Impl::admit(tcp::socket socket) {
  asio::error_code ec;
  // An identity without a context serves nobody; past the cap with nobody
  // to push out, the newcomer goes.
  if ((tlsWanted && !tls) ||
      (open.size() >= std::max<size_t>(limits.maxConnections, 1) && !pushOutOldestReading())) {
    socket.close(ec);
    return;
  }
  socket.set_option(tcp::no_delay(true), ec);
  auto c = std::make_shared<Conn>(*this, std::move(socket));
  open.push_back(c);
  ++openCount;
  c->start(std::prev(open.end()));
}

HttpRoute ScriptedHttpServer::Impl::routeFor(const ReceivedRequest& req) {
  HttpRoute route;
  std::lock_guard lock(mutex);
  ++receivedCount;
  if (limits.keptRequests > 0) {
    received.push_back(req);
    if (received.size() > limits.keptRequests) received.pop_front();
  }
  if (auto it = routes.find(req.path); it != routes.end()) return it->second;
  route.status = 404;
  route.body = "no route";
  return route;
}

void ScriptedHttpServer::Impl::stop() {
  if (thread.joinable()) {
    asio::post(io, [this] {
      stopping = true;
      asio::error_code ec;
      acceptor.close(ec);
      retry.cancel();
      std::vector<std::shared_ptr<Conn>> all(open.begin(), open.end());
      for (auto& c : all) c->close();
      io.stop();
    });
    thread.join();
  }
  // Answers still being computed finish before the routes they read go.
  jobs.stop();
}

ScriptedHttpServer::ScriptedHttpServer(const TlsTestIdentity* tls, uint16_t port, HttpServerLimits limits)
    : impl_(std::make_unique<Impl>(tls, limits)), tls_(tls != nullptr) {
  asio::error_code ec;
  tcp::acceptor& a = impl_->acceptor;
  a.open(tcp::v4(), ec);
  if (!ec) a.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) a.bind(tcp::endpoint(asio::ip::address_v4::loopback(), port), ec);
  if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    std::fprintf(stderr, "ScriptedHttpServer: bind/listen: %s\n", ec.message().c_str());
    return;
  }
  port_ = a.local_endpoint(ec).port();
  impl_->accept();
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

ScriptedHttpServer::~ScriptedHttpServer() { impl_->stop(); }

std::string ScriptedHttpServer::url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void ScriptedHttpServer::route(const std::string& path, HttpRoute r) {
  std::lock_guard lock(impl_->mutex);
  impl_->routes[path] = std::move(r);
}

std::vector<ReceivedRequest> ScriptedHttpServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return {impl_->received.begin(), impl_->received.end()};
}

size_t ScriptedHttpServer::requestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->receivedCount;
}

size_t ScriptedHttpServer::openConnections() const { return impl_->openCount.load(); }

std::string percentDecode(std::string_view text) {
  auto hexValue = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> parseFormBody(std::string_view body) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t pos = 0;
  while (pos <= body.size() && !body.empty()) {
    size_t end = body.find('&', pos);
    if (end == std::string_view::npos) end = body.size();
    std::string_view pair = body.substr(pos, end - pos);
    size_t eq = pair.find('=');
    out.emplace_back(percentDecode(pair.substr(0, eq)),
                     eq == std::string_view::npos ? std::string() : percentDecode(pair.substr(eq + 1)));
    pos = end + 1;
  }
  return out;
}

}  // namespace orv::test
