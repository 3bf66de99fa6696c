#pragma once
// Asynchronous HTTP on the frame loop: requests run inside libcurl's multi
// interface and advance only when poll() is called, so every callback runs on
// the caller's thread from poll(). TLS peers are always verified and only
// http/https may be used, also across redirects; a request that starts on
// https follows redirects to https only.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/HttpTypes.h"

namespace orv::platform {

class HttpClient {
 public:
  explicit HttpClient(HttpSettings settings = {});
  // Cancels everything in flight; no callback runs afterwards.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpHandle get(const std::string& url, HttpDone done, std::optional<double> timeoutSeconds = {});
  HttpHandle postForm(const std::string& url, FormFields fields, HttpDone done,
                      std::optional<double> timeoutSeconds = {});
  HttpHandle download(const std::string& url, const std::string& path, HttpDone done, HttpProgress progress = {},
                      std::optional<double> timeoutSeconds = {});
  // Starts a request; kNoHttpRequest (with a log line) when it cannot be set
  // up. Never calls back before the next poll().
  HttpHandle start(HttpRequest request, HttpDone done);

  // Drops the request; its callbacks never run. False for an unknown handle.
  bool cancel(HttpHandle handle);
  void cancelAll();

  // Advances every transfer without blocking, then delivers progress and
  // completions. Call once per frame.
  void poll();
  // Waits up to maxSecs of real time until every transfer has ended, and
  // calls nothing back: the next poll() delivers what ended. A run on a
  // virtual clock (the crawl) takes each answer in the frame after its
  // request, however slow the peer or the machine.
  void waitForTransfers(double maxSecs);

  // Requests started and not yet delivered or cancelled.
  size_t pending() const { return transfers_.size() + ready_.size(); }
  // Requests started so far, each once, however they ended.
  uint64_t started() const { return started_; }
  const HttpSettings& settings() const { return settings_; }

 private:
  struct Transfer;
  struct Ready {
    HttpHandle id;
    HttpDone done;
    HttpResult result;
  };

  HttpResult finish(Transfer& t, int curlCode);
  // False when a callback destroyed the client.
  bool dispatchProgress();
  void dropTransfer(Transfer& t);

  HttpSettings settings_;
  void* multi_ = nullptr;  // CURLM*
  HttpHandle nextId_ = 1;
  uint64_t started_ = 0;
  std::map<HttpHandle, std::unique_ptr<Transfer>> transfers_;
  std::deque<Ready> ready_;
  bool polling_ = false;
  // Expires when the client is destroyed, so poll() can stop at once if a
  // callback destroys the client that is calling it.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace orv::platform
