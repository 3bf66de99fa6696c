#include "support/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>

#include "support/TlsTestIdentity.h"

namespace orv::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSliceMs = 10;
constexpr size_t kMaxPending = 64;  // accepted sockets waiting for a worker
// After a refusal the rest of the request is read and dropped for a moment,
// so the client sees the answer rather than a reset.
constexpr double kDrainSeconds = 0.5;
constexpr size_t kDrainBytes = 1u << 20;

Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// A Content-Length value: digits only (blanks around them allowed), at most
// `cap`. 400 for anything else, 413 for a length past the cap.
struct BodyLength {
  size_t bytes = 0;
  int refusal = 0;
};
BodyLength bodyLength(std::string_view v, size_t cap) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  if (v.empty() || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; })) return {0, 400};
  uint64_t n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec == std::errc::result_out_of_range || n > cap) return {0, 413};
  if (ec != std::errc() || end != v.data() + v.size()) return {0, 400};
  return {static_cast<size_t>(n), 0};
}

}  // namespace

// One accepted socket, plain or TLS, non-blocking: every wait has an end
// (a deadline, the server's stop) so no client holds a worker for ever.
struct ScriptedHttpServer::Connection {
  enum class Io { Ready, Closed, Late, Failed };

  Connection(const ScriptedHttpServer& s, int f) : server(s), fd(f) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  ~Connection() {
    if (ssl) SSL_free(ssl);  // no close_notify: the peer may already be gone
    ::close(fd);
  }

  // Waits for `events` until `until`; Failed when the server stops.
  Io wait(short events, Clock::time_point until) const {
    while (!server.stop_) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) return Io::Late;
      pollfd p{fd, events, 0};
      int rc = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, kSliceMs)));
      if (rc > 0) return Io::Ready;
      if (rc < 0 && errno != EINTR) return Io::Failed;
    }
    return Io::Failed;
  }

  // Runs one TLS call until it is done or must wait past `until`.
  template <typename Call>
  Io tls(Call call, int& result, Clock::time_point until) {
    for (;;) {
      ERR_clear_error();  // the pool's threads serve many connections
      result = call();
      if (result > 0) return Io::Ready;
      int e = SSL_get_error(ssl, result);
      if (e == SSL_ERROR_ZERO_RETURN) return Io::Closed;
      short events = e == SSL_ERROR_WANT_READ ? POLLIN : e == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
      if (events == 0) return Io::Failed;
      if (Io w = wait(events, until); w != Io::Ready) return w;
    }
  }

  bool handshake(void* context, Clock::time_point until) {
    ssl = SSL_new(static_cast<SSL_CTX*>(context));
    if (!ssl || SSL_set_fd(ssl, fd) != 1) return false;
    int r = 0;
    // A client that refuses our certificate ends it; one that stalls meets the deadline.
    return tls([this] { return SSL_accept(ssl); }, r, until) == Io::Ready;
  }

  // Some bytes into `buf` (their count in `got`) by `until`.
  Io readSome(char* buf, size_t n, size_t& got, Clock::time_point until) {
    got = 0;
    if (ssl) {
      int r = 0;
      Io io = tls([&] { return SSL_read(ssl, buf, static_cast<int>(n)); }, r, until);
      if (io == Io::Ready) got = static_cast<size_t>(r);
      return io;
    }
    for (;;) {
      long r = ::recv(fd, buf, n, 0);
      if (r > 0) {
        got = static_cast<size_t>(r);
        return Io::Ready;
      }
      if (r == 0) return Io::Closed;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return Io::Failed;
      if (Io w = wait(POLLIN, until); w != Io::Ready) return w;
    }
  }

  // False when the client leaves or takes nothing for the stall limit.
  bool writeAll(std::string_view data) {
    while (!data.empty()) {
      const auto until = after(server.limits_.writeStallSeconds);
      const size_t n = std::min<size_t>(data.size(), 64u * 1024u);
      if (ssl) {
        int r = 0;
        if (tls([&] { return SSL_write(ssl, data.data(), static_cast<int>(n)); }, r, until) != Io::Ready) return false;
        data.remove_prefix(static_cast<size_t>(r));
        continue;
      }
      long w = ::send(fd, data.data(), n, MSG_NOSIGNAL);
      if (w > 0) {
        data.remove_prefix(static_cast<size_t>(w));
      } else if (w < 0 && errno == EINTR) {
        continue;
      } else if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (wait(POLLOUT, until) != Io::Ready) return false;
      } else {
        return false;
      }
    }
    return true;
  }

  // Answers a request the server will not serve, then drops what the client
  // still sends for a moment so that the answer is read, not reset away.
  void refuse(int status) {
    const std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
                             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    if (!writeAll(text)) return;
    ::shutdown(fd, SHUT_WR);
    const auto until = after(kDrainSeconds);
    char buf[16 * 1024];
    for (size_t dropped = 0; dropped < kDrainBytes;) {
      long r = ::recv(fd, buf, sizeof buf, 0);
      if (r > 0) {
        dropped += static_cast<size_t>(r);
      } else if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        if (wait(POLLIN, until) != Io::Ready) return;
      } else {
        return;
      }
    }
  }

  const ScriptedHttpServer& server;
  int fd;
  SSL* ssl = nullptr;
};

ScriptedHttpServer::ScriptedHttpServer(const TlsTestIdentity* tls, uint16_t port, HttpServerLimits limits)
    : tls_(tls), limits_(limits) {
  // TLS writes go through write(); a client that hangs up must not kill the test.
  if (tls_) std::signal(SIGPIPE, SIG_IGN);
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0) {
    std::perror("ScriptedHttpServer: bind/listen");
    return;
  }
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

ScriptedHttpServer::~ScriptedHttpServer() {
  stop_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  {
    std::lock_guard lock(poolMutex_);
    poolWake_.notify_all();
  }
  for (auto& w : workers_) w.join();
  for (int fd : pending_) ::close(fd);
  if (listenFd_ >= 0) ::close(listenFd_);
}

std::string ScriptedHttpServer::url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void ScriptedHttpServer::route(const std::string& path, HttpRoute r) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(r);
}

std::vector<ReceivedRequest> ScriptedHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return {received_.begin(), received_.end()};
}

size_t ScriptedHttpServer::requestCount() const {
  std::lock_guard lock(mutex_);
  return receivedCount_;
}

bool ScriptedHttpServer::waitOrStop(double seconds) const {
  auto until = after(seconds);
  while (!stop_) {
    if (Clock::now() >= until) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void ScriptedHttpServer::acceptLoop() {
  while (!stop_) {
    bool full = false;
    {
      std::lock_guard lock(poolMutex_);
      full = pending_.size() >= kMaxPending;
    }
    if (full) {
      // Every worker busy and the queue full: later clients wait in the listen backlog.
      std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
      continue;
    }
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, kSliceMs) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(poolMutex_);
    pending_.push_back(fd);
    // A worker woken but not yet running still counts as idle; more waiting
    // sockets than idle workers need a new one.
    if (pending_.size() > idleWorkers_ && workers_.size() < std::max<size_t>(limits_.workers, 1))
      workers_.emplace_back([this] { workerLoop(); });
    poolWake_.notify_one();
  }
}

void ScriptedHttpServer::workerLoop() {
  std::unique_lock lock(poolMutex_);
  while (!stop_) {
    if (pending_.empty()) {
      ++idleWorkers_;
      poolWake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
      --idleWorkers_;
      continue;
    }
    int fd = pending_.front();
    pending_.pop_front();
    lock.unlock();
    serve(fd);
    lock.lock();
  }
}

void ScriptedHttpServer::serve(int fd) {
  using Io = Connection::Io;
  Connection c(*this, fd);
  const auto readBy = after(limits_.readDeadlineSeconds);
  if (tls_ && !c.handshake(tls_->serverContext(), readBy)) return;

  // Read the head, then a body of Content-Length bytes, all by the deadline.
  std::string data;
  char buf[16 * 1024];
  size_t got = 0;
  size_t headEnd = std::string::npos;
  while (headEnd == std::string::npos) {
    Io io = c.readSome(buf, sizeof buf, got, readBy);
    if (io == Io::Late) return c.refuse(408);
    if (io != Io::Ready) return;
    data.append(buf, got);
    // Not HTTP at all (a TLS hello sent to the plain server): refuse at once.
    if (!(data[0] >= 'A' && data[0] <= 'Z')) return c.refuse(400);
    headEnd = data.find("\r\n\r\n");
    if (headEnd == std::string::npos ? data.size() > limits_.maxHeadBytes : headEnd > limits_.maxHeadBytes)
      return c.refuse(431);
  }

  ReceivedRequest req;
  std::string head = data.substr(0, headEnd);
  size_t lineEnd = head.find("\r\n");
  std::string requestLine = head.substr(0, lineEnd);
  size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
  if (sp1 == std::string::npos || sp2 <= sp1) return c.refuse(400);
  req.method = requestLine.substr(0, sp1);
  req.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
  req.path = req.target.substr(0, req.target.find('?'));
  size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
  while (pos < head.size()) {
    size_t end = head.find("\r\n", pos);
    if (end == std::string::npos) end = head.size();
    std::string line = head.substr(pos, end - pos);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = lower(line.substr(0, colon));
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      // Two lengths that disagree leave the body's end unknown.
      if (auto it = req.headers.find(name); name == "content-length" && it != req.headers.end() && it->second != value)
        return c.refuse(400);
      req.headers[name] = value;
    }
    pos = end + 2;
  }
  BodyLength length;
  if (auto it = req.headers.find("content-length"); it != req.headers.end())
    length = bodyLength(it->second, limits_.maxBodyBytes);
  if (length.refusal) return c.refuse(length.refusal);
  req.body = data.substr(headEnd + 4, length.bytes);
  while (req.body.size() < length.bytes) {
    Io io = c.readSome(buf, std::min(sizeof buf, length.bytes - req.body.size()), got, readBy);
    if (io == Io::Late) return c.refuse(408);
    if (io != Io::Ready) return;
    req.body.append(buf, got);
  }
  answer(c, req);
}

void ScriptedHttpServer::answer(Connection& c, const ReceivedRequest& req) {
  HttpRoute route;
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    ++receivedCount_;
    if (limits_.keptRequests > 0) {
      received_.push_back(req);
      if (received_.size() > limits_.keptRequests) received_.pop_front();
    }
    if (auto it = routes_.find(req.path); it != routes_.end()) {
      route = it->second;
      found = true;
    }
  }
  if (!found) {
    route.status = 404;
    route.body = "no route";
  }
  if (route.responder) {
    HttpResponder responder = std::move(route.responder);
    route = responder(req);
    route.responder = nullptr;
  }

  if (route.neverAnswer) {
    // Hold the connection open and silent until the client gives up.
    char buf[1024];
    size_t got = 0;
    while (c.readSome(buf, sizeof buf, got, Clock::time_point::max()) == Connection::Io::Ready) {
    }
    return;
  }
  if (route.delaySeconds > 0 && !waitOrStop(route.delaySeconds)) return;

  std::string response = "HTTP/1.1 " + std::to_string(route.status) + " " + reason(route.status) + "\r\n";
  for (const auto& [name, value] : route.headers) response += name + ": " + value + "\r\n";
  response += "Connection: close\r\n";
  if (route.chunkSize > 0) {
    response += "Transfer-Encoding: chunked\r\n\r\n";
    if (!c.writeAll(response)) return;
    for (size_t off = 0; off < route.body.size(); off += route.chunkSize) {
      if (off > 0 && route.chunkDelaySeconds > 0 && !waitOrStop(route.chunkDelaySeconds)) return;
      std::string piece = route.body.substr(off, route.chunkSize);
      char size[32];
      std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
      if (!c.writeAll(std::string(size) + piece + "\r\n")) return;
    }
    c.writeAll("0\r\n\r\n");
    return;
  }
  response += "Content-Length: " + std::to_string(route.body.size()) + "\r\n\r\n";
  if (route.closeEarly) {
    c.writeAll(response + route.body.substr(0, route.body.size() / 2));
    return;
  }
  c.writeAll(response + route.body);
}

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
