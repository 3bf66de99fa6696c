#pragma once
// The game models: made once, when the player first enters the game, in one
// fixed order (each creation logged), and kept for the rest of the process;
// a return to the login screen clears them and the next enter-game record
// refills them. Tests make a fresh set; the set puts the names back when it
// goes, and while it lives it is what the hero models reach for the player's
// level, coins and owned heroes.
//
// The models that serve the screens alone (the pre-warm cache) belong to the
// UI: the caller hands a function that adopts them, and they come first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/ServiceRef.h"

namespace orv::app {

class GameModels {
 public:
  using ScreenModels = std::function<void(GameModels&)>;

  explicit GameModels(const ScreenModels& screenModels = nullptr);
  ~GameModels();
  GameModels(const GameModels&) = delete;
  GameModels& operator=(const GameModels&) = delete;

  // The globals in the order they were made.
  const std::vector<std::string>& creationOrder() const { return order_; }

  // Keeps `object` for the life of the set and installs it as the next model.
  template <typename T>
  T& adopt(ServiceRef<T>& ref, std::unique_ptr<T> object) {
    T& kept = *object;
    adopted_.push_back(std::shared_ptr<T>(std::move(object)));
    ref.install(&kept);
    teardown_.push_back([&ref, &kept] { ref.uninstall(&kept); });
    order_.emplace_back(ref.name());
    logInfo("game model %zu %s created", order_.size(), ref.name());
    return kept;
  }

 private:
  struct Store;
  std::unique_ptr<Store> store_;
  std::vector<std::string> order_;
  std::vector<std::function<void()>> teardown_;
  // Kept until the set goes; the destructor uninstalls them first.
  std::vector<std::shared_ptr<void>> adopted_;
};

}  // namespace orv::app
