#pragma once
// A bound on automatic attempts in a row: each attempt waits the next delay
// of its list; once the list is used up the caller asks the player instead.
// A success, or the player's own retry, starts the list again.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace orv::app {

class RetryBound {
 public:
  explicit RetryBound(std::vector<double> delays) : delays_(std::move(delays)) {}
  // The wait before the next automatic attempt, or nothing when the bound is reached.
  std::optional<double> next() {
    if (used_ >= delays_.size()) return std::nullopt;
    return delays_[used_++];
  }
  void reset() { used_ = 0; }
  size_t used() const { return used_; }

 private:
  std::vector<double> delays_;
  size_t used_ = 0;
};

// Login failures: three more attempts, 1, 2 and 4 s apart.
inline std::vector<double> loginRetryDelays() { return {1, 2, 4}; }
// SDK starts: five tries in all, 1, 2, 4 and 8 s apart.
inline std::vector<double> sdkStartRetryDelays() { return {1, 2, 4, 8}; }

}  // namespace orv::app
