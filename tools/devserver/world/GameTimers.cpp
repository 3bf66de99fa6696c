#include "world/GameTimers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace orv::devserver::world {

namespace {
// Timers of a held clock come at most this many in one move: a timer that
// sets itself for no later would otherwise never let the move end.
constexpr std::size_t kMostPerMove = 100000;
}  // namespace

void GameTimers::after(double secs, std::function<void()> then) {
  const double wait = std::isfinite(secs) ? std::max(secs, 0.0) : 0.0;
  if (clock_.held()) {
    const int64_t moment = clock_.nowMillis() + static_cast<int64_t>(std::llround(wait * 1000.0));
    due_.emplace(std::make_pair(moment, nextOrder_++), std::move(then));
    return;
  }
  auto timer = std::make_shared<asio::steady_timer>(io_);
  timer->expires_after(std::chrono::microseconds(static_cast<int64_t>(wait * 1e6)));
  timer->async_wait([timer, then = std::move(then)](const asio::error_code& ec) {
    if (!ec) then();
  });
}

void GameTimers::runDue() {
  const int64_t now = clock_.nowMillis();
  for (std::size_t ran = 0; ran < kMostPerMove && !due_.empty() && due_.begin()->first.first <= now; ++ran) {
    auto first = due_.extract(due_.begin());
    first.mapped()();
  }
}

std::optional<int64_t> GameTimers::nextDueMillis() const {
  if (due_.empty()) return std::nullopt;
  return std::max<int64_t>(0, due_.begin()->first.first - clock_.nowMillis());
}

}  // namespace orv::devserver::world
