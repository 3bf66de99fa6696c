#pragma once
// Drives an HttpClient against a loopback server: polls until a condition
// holds, with a real-time upper bound (libcurl runs on real time).
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "platform/HttpClient.h"

namespace orv::test {

inline bool pumpUntil(platform::HttpClient& client, const std::function<bool()>& done, double maxSeconds = 10) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Polls for a fixed time (to show that something does NOT happen).
inline void pumpFor(platform::HttpClient& client, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Runs one request to completion and returns its result.
inline std::optional<platform::HttpResult> runRequest(platform::HttpClient& client, platform::HttpRequest request,
                                                      double maxSeconds = 10) {
  std::optional<platform::HttpResult> out;
  auto handle = client.start(std::move(request), [&](const platform::HttpResult& r) { out = r; });
  if (handle == platform::kNoHttpRequest) return std::nullopt;
  pumpUntil(client, [&] { return out.has_value(); }, maxSeconds);
  return out;
}

}  // namespace orv::test
