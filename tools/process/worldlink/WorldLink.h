#pragma once
// A run's line to its world's control port: one connection per command, in
// this process (a command a second of the run would cost a program start
// each through `orvane-devserver ctl`). It moves the world's held clock
// along the run's virtual clock (the crawl's and the journey's) and reads a
// player's record as the world keeps it. A library of its own, as the
// programs' start is (tools/process), so that each run links it alone.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::worldlink {

class WorldLink {
 public:
  // Reads the port and token of the world's ready file; false with the reason.
  bool open(const std::string& readyFile, std::string& error);

  // Runs one control command; its answer ({ok, text, state}) or nothing with
  // the reason when the world does not answer.
  std::optional<nlohmann::json> command(const std::string& name, const std::vector<std::string>& args,
                                        std::string& error) const;

  // Moves the world's held clock on to `secondsIn` seconds after the moment
  // it was held at (never back); false with the reason when it refuses.
  bool clockTo(int64_t secondsIn, std::string& error) { return clockToMillis(secondsIn * 1000, error); }
  // The same to the millisecond: a run that follows the world's timers
  // moves it to each timer's moment.
  bool clockToMillis(int64_t millisIn, std::string& error);
  int64_t clockSecondsIn() const { return moved_ / 1000; }
  int64_t clockMillisIn() const { return moved_; }
  // The moment (milliseconds after the held one) of the world's next timer
  // as its last answer to a move said; nothing when none waited.
  std::optional<int64_t> nextTimerIn() const { return nextTimer_; }

  // Waits until the world has handled the first `framesIn` frames of the
  // connection from the local port `port` and written what it owes; the
  // frames it has sent that connection in all, or nothing with the reason.
  std::optional<uint64_t> handled(uint16_t port, uint64_t framesIn, std::string& error) const;

  // The players of an account as the world keeps them (by player id), or
  // nothing with the reason.
  std::optional<nlohmann::json> stateOf(const std::string& account, std::string& error) const;

 private:
  uint16_t port_ = 0;
  std::string token_;
  int64_t moved_ = 0;  // milliseconds
  std::optional<int64_t> nextTimer_;
};

}  // namespace orv::worldlink
