#pragma once
// Requests and results of the HTTP client.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/FormEncoding.h"

namespace orv::platform {

// Why a transfer produced no response. A response with any status (404, 500)
// is not a failure here: callers decide what a status means.
enum class HttpFailure {
  None,
  Network,    // could not connect, TLS refused, connection dropped, bad URL
  TimedOut,   // the request's time-out ran out
  TooLarge,   // the body would exceed the client's cap
  FileError,  // the download could not be written to its file
};

struct HttpResult {
  HttpFailure failure = HttpFailure::None;
  // Status of a whole response; 0 whenever the transfer failed, so a cut-off
  // body can never pass for a good 200.
  long status = 0;
  // The response body; empty for downloads to a file and for failures.
  std::string body;
  // What went wrong, for the log; empty when a response arrived.
  std::string error;

  bool completed() const { return failure == HttpFailure::None; }
};

// 0 never names a request.
using HttpHandle = uint64_t;
inline constexpr HttpHandle kNoHttpRequest = 0;

// Bytes received so far and the announced total (0 while unknown).
using HttpProgress = std::function<void(uint64_t done, uint64_t total)>;
using HttpDone = std::function<void(const HttpResult&)>;

struct HttpRequest {
  enum class Method { Get, PostForm };
  Method method = Method::Get;
  std::string url;
  FormFields form;  // the POST body, URL-encoded in this order
  // Whole-transfer time-out; the client's default when absent.
  std::optional<double> timeoutSeconds;
  // When set, the body goes to this file instead of HttpResult::body. The file
  // appears (by rename) only when a 2xx response arrived whole.
  std::string downloadPath;
  HttpProgress onProgress;
  // A tighter cap on this response's body than the client's (a larger one
  // is cut to the client's); a longer body fails as TooLarge.
  std::optional<size_t> maxBodyBytes;
};

struct HttpSettings {
  size_t maxBodyBytes = 64u * 1024u * 1024u;
  long maxRedirects = 3;
  double defaultTimeoutSeconds = 60;
  std::string userAgent = "orvane-client";
  // PEM bundle of the certificate authorities to trust instead of the system
  // store (empty: the system store). Peers are verified either way.
  std::string caFile;
  // The bundle was made on this machine (a development server's): it is used
  // only for requests to a loopback host, which then follow no redirect;
  // every other request is checked against the system store.
  bool caFileForLoopbackOnly = false;
};

}  // namespace orv::platform
