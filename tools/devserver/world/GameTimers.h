#pragma once
// What the world does a while from now, on its own clock: a push some
// seconds after an entry, the answer of a scripted opponent, the next frames
// of a duel. On a clock that runs with the machine a timer is the machine's
// (an Asio timer on the world's context). On a held clock (a world that
// follows one player's virtual clock: the crawl's, the journey's) time
// passes only as the control path moves it, and a timer comes when a move
// reaches its moment, the earlier moments first, so that what the world
// does comes at the same moment of the player's clock however fast or
// loaded the machine is.
// A standard header comes before Asio in every file: Asio chooses its
// allocator by the standard library's settings, and every file must see the
// same choice.
#include <cstddef>
#include <asio.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "world/ServerClock.h"

namespace orv::devserver::world {

class GameTimers {
 public:
  GameTimers(asio::io_context& io, const ServerClock& clock) : io_(io), clock_(clock) {}
  GameTimers(const GameTimers&) = delete;
  GameTimers& operator=(const GameTimers&) = delete;

  // Runs `then` on the world's thread `secs` from now (0 or less: at the
  // next turn, or on a held clock at the next move). A timer cannot be
  // called off: what it reaches is held weakly by its caller and checked.
  void after(double secs, std::function<void()> then);
  // On a held clock: runs, in the order of their moments, every timer the
  // clock's moment has reached, and those they set that it reaches too.
  void runDue();
  // On a held clock: milliseconds from now to the next timer's moment;
  // nothing when none waits.
  std::optional<int64_t> nextDueMillis() const;
  std::size_t waiting() const { return due_.size(); }
  // Forgets every waiting timer of a held clock (the world stops).
  void clear() { due_.clear(); }

 private:
  asio::io_context& io_;
  const ServerClock& clock_;
  // By moment, then by the order they were set.
  std::map<std::pair<int64_t, uint64_t>, std::function<void()>> due_;
  uint64_t nextOrder_ = 0;
};

}  // namespace orv::devserver::world
