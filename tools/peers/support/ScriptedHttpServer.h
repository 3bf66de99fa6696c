#pragma once
// A real HTTP/1.1 server on 127.0.0.1 (ephemeral port) for client tests and
// the development server. Each
// path is scripted: status, headers, body, a delay, a chunked or slow body, a
// connection cut short, or no answer at all. Every connection is read and
// answered asynchronously on one thread of its own, so a client that holds
// its connection open (idle, or dripping its request) costs a socket and
// never a thread: it cannot keep anybody else waiting. Computed answers run
// on a small bounded pool beside it. The latest requests it received can be
// inspected afterwards. With a TlsTestIdentity it speaks HTTPS instead.
// Whatever a client sends is bounded (head, body, time from its accept, the
// number of connections), so no client can stop it or hold it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::test {

class TlsTestIdentity;

struct ReceivedRequest;
struct HttpRoute;
// Computes a route's answer from the request (on one of the server's own threads).
using HttpResponder = std::function<HttpRoute(const ReceivedRequest& request)>;

struct HttpRoute {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // extra response headers
  double delaySeconds = 0;         // pause before answering
  bool neverAnswer = false;        // read the request, then stay silent until the peer leaves
  size_t chunkSize = 0;            // > 0: chunked transfer encoding, this many bytes per chunk
  double chunkDelaySeconds = 0;    // pause between chunks (a slow body)
  bool closeEarly = false;         // announce the whole length, send half, close
  HttpResponder responder;         // set: the answer is what it returns for the request

  // Chainable setters, so a test reads HttpRoute().withStatus(404).withBody("x").
  HttpRoute& withStatus(int s) { status = s; return *this; }
  HttpRoute& withBody(std::string b) { body = std::move(b); return *this; }
  HttpRoute& withHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  HttpRoute& withDelay(double seconds) { delaySeconds = seconds; return *this; }
  HttpRoute& silent() { neverAnswer = true; return *this; }
  HttpRoute& chunked(size_t size, double delaySecondsBetween = 0) {
    chunkSize = size;
    chunkDelaySeconds = delaySecondsBetween;
    return *this;
  }
  HttpRoute& cutShort() { closeEarly = true; return *this; }
  HttpRoute& computedBy(HttpResponder fn) { responder = std::move(fn); return *this; }
};

struct ReceivedRequest {
  std::string method;
  std::string target;  // path and query as sent
  std::string path;    // without the query
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// What one client may cost the server. A request past a bound gets its
// error answer (431, 413, 408; 411 for a body without a length, 501 for a
// transfer coding the server does not take) and the connection is closed.
struct HttpServerLimits {
  size_t maxHeadBytes = 64u * 1024u;
  size_t maxBodyBytes = 1u << 20;  // far above any user-centre request
  // From accept to the last byte of the request, the TLS handshake included.
  double readDeadlineSeconds = 10;
  // An answer the client takes no byte of for this long is dropped.
  double writeStallSeconds = 10;
  size_t workers = 16;        // computed answers made at once; later ones wait their turn
  size_t keptRequests = 256;  // the latest requests kept for requests(); 0 keeps none
  // Connections open at once. A new one past it pushes out the oldest that
  // is still being read (it is the nearest its deadline anyway); when every
  // open one is being answered, the new one is closed.
  size_t maxConnections = 1024;
};

class ScriptedHttpServer {
 public:
  // Plain HTTP, or HTTPS with the given certificate and key.
  explicit ScriptedHttpServer(const TlsTestIdentity* tls = nullptr, uint16_t port = 0,
                              HttpServerLimits limits = {});
  ~ScriptedHttpServer();
  ScriptedHttpServer(const ScriptedHttpServer&) = delete;
  ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" + path ("https://..." for a TLS server).
  std::string url(const std::string& path) const;

  // Scripts a path (without query). Unscripted paths answer 404.
  void route(const std::string& path, HttpRoute r);

  // The latest requests read whole (at most limits.keptRequests), oldest first.
  std::vector<ReceivedRequest> requests() const;
  // Every request read whole, kept or not.
  size_t requestCount() const;
  // Connections open now (accepted and not yet closed).
  size_t openConnections() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  uint16_t port_ = 0;
  bool tls_ = false;
};

// Splits an application/x-www-form-urlencoded body into decoded name/value
// pairs ("+" is a blank, %XX a byte).
std::vector<std::pair<std::string, std::string>> parseFormBody(std::string_view body);
std::string percentDecode(std::string_view text);

}  // namespace orv::test
