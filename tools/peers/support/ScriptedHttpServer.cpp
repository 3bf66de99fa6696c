#include "support/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>

#include "support/TlsTestIdentity.h"

namespace orv::test {
namespace {

constexpr int kSliceMs = 10;
constexpr size_t kMaxRequestBytes = 32u * 1024u * 1024u;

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
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

// One accepted socket, plain or TLS; every wait gives up when the server stops.
struct ScriptedHttpServer::Connection {
  Connection(const ScriptedHttpServer& s, int f) : server(s), fd(f) {}
  ~Connection() {
    if (ssl) SSL_free(ssl);  // no close_notify: the peer may already be gone
    ::close(fd);
  }

  // Waits until the socket is readable (or the peer left); false on stop.
  bool waitReadable() {
    if (ssl && SSL_pending(ssl) > 0) return true;
    while (!server.stop_) {
      pollfd p{fd, POLLIN, 0};
      int rc = ::poll(&p, 1, kSliceMs);
      if (rc > 0) return true;
      if (rc < 0 && errno != EINTR) return false;
    }
    return false;
  }

  // Bytes read, 0 when the peer closed, -1 on error or stop.
  long readSome(char* buf, size_t n) {
    if (!waitReadable()) return -1;
    if (ssl) {
      int r = SSL_read(ssl, buf, static_cast<int>(n));
      if (r > 0) return r;
      return SSL_get_error(ssl, r) == SSL_ERROR_ZERO_RETURN ? 0 : -1;
    }
    return ::recv(fd, buf, n, 0);
  }

  bool writeAll(std::string_view data) {
    while (!data.empty()) {
      long w = ssl ? SSL_write(ssl, data.data(), static_cast<int>(data.size()))
                   : ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
      if (w <= 0) return false;
      data.remove_prefix(static_cast<size_t>(w));
    }
    return true;
  }

  const ScriptedHttpServer& server;
  int fd;
  SSL* ssl = nullptr;
};

ScriptedHttpServer::ScriptedHttpServer(const TlsTestIdentity* tls, uint16_t port) : tls_(tls) {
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
  for (auto& w : workers_) w.join();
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
  return received_;
}

size_t ScriptedHttpServer::requestCount() const {
  std::lock_guard lock(mutex_);
  return received_.size();
}

bool ScriptedHttpServer::waitOrStop(double seconds) const {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!stop_) {
    if (std::chrono::steady_clock::now() >= until) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void ScriptedHttpServer::acceptLoop() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, kSliceMs) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    workers_.emplace_back([this, fd] { serve(fd); });
  }
}

void ScriptedHttpServer::serve(int fd) {
  Connection c(*this, fd);
  if (tls_) {
    timeval limit{5, 0};  // a client that never speaks must not hold the handshake forever
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    c.ssl = SSL_new(static_cast<SSL_CTX*>(tls_->serverContext()));
    SSL_set_fd(c.ssl, fd);
    // The socket is blocking; a client that refuses our certificate ends the handshake.
    if (SSL_accept(c.ssl) != 1) return;
  }

  // Read the head, then a body of Content-Length bytes.
  std::string data;
  char buf[16 * 1024];
  size_t headEnd = std::string::npos;
  while (headEnd == std::string::npos) {
    long n = c.readSome(buf, sizeof buf);
    if (n <= 0) return;
    data.append(buf, static_cast<size_t>(n));
    // Not HTTP at all (a TLS hello sent to the plain server): refuse at once.
    if (!(data[0] >= 'A' && data[0] <= 'Z')) {
      c.writeAll("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      return;
    }
    headEnd = data.find("\r\n\r\n");
    if (data.size() > kMaxRequestBytes) return;
  }

  ReceivedRequest req;
  std::string head = data.substr(0, headEnd);
  size_t lineEnd = head.find("\r\n");
  std::string requestLine = head.substr(0, lineEnd);
  size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
  if (sp1 == std::string::npos || sp2 <= sp1) return;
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
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      req.headers[lower(line.substr(0, colon))] = value;
    }
    pos = end + 2;
  }
  size_t length = 0;
  if (auto it = req.headers.find("content-length"); it != req.headers.end()) length = std::stoul(it->second);
  req.body = data.substr(headEnd + 4);
  while (req.body.size() < length) {
    long n = c.readSome(buf, sizeof buf);
    if (n <= 0) return;
    req.body.append(buf, static_cast<size_t>(n));
  }

  HttpRoute route;
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    received_.push_back(req);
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
    while (c.readSome(buf, sizeof buf) > 0) {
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
