#pragma once
// The application object: it enters the first scene and handles the moves to
// the background and back (sound, push reminders, the foreground event with
// the time spent away).
#include <cstdint>
#include <functional>

namespace orv::app {

class Orvane {
 public:
  // Zeroes both times and cancels pending push reminders.
  Orvane();
  // Enters "MainScene" through the scene loader.
  void run();
  void onEnterBackground();
  void onEnterForeground();

  int64_t backGroundTime = 0;
  int64_t foreGroundTime = 0;

  // Whether a player record has been filled by an enter-game record (the
  // player model answers once it exists).
  void setPlayerLoadedTest(std::function<bool()> fn) { playerLoaded_ = std::move(fn); }

 private:
  std::function<bool()> playerLoaded_;
};

}  // namespace orv::app
