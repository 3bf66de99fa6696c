#pragma once
// The game models: made once, when the player first enters the game, in one
// fixed order (each creation logged), and kept for the rest of the process;
// a return to the login screen clears them and the next enter-game record
// refills them. Tests make a fresh set; the set puts the names back when it
// goes, and while it lives it is what the hero models reach for the player's
// level, coins and owned heroes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::app {

class GameModels {
 public:
  GameModels();
  ~GameModels();
  GameModels(const GameModels&) = delete;
  GameModels& operator=(const GameModels&) = delete;

  // The globals in the order they were made.
  const std::vector<std::string>& creationOrder() const { return order_; }

 private:
  struct Store;
  std::unique_ptr<Store> store_;
  std::vector<std::string> order_;
  std::vector<std::function<void()>> teardown_;
};

}  // namespace orv::app
