#pragma once
// The squad level-up panels: each a dimming layer over the running scene
// with the team upgrade panel in its middle, both at kDepth; a tap anywhere
// takes both away and runs the panel's `closed`. Panels that left with their
// scene are simply gone.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/models/ModelViews.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

class LevelUpPanels {
 public:
  static constexpr int kDepth = 2;
  static constexpr uint8_t kDimOpacity = 125;

  LevelUpPanels() = default;
  ~LevelUpPanels() { removeAll(); }
  LevelUpPanels(const LevelUpPanels&) = delete;
  LevelUpPanels& operator=(const LevelUpPanels&) = delete;

  // False when no scene runs.
  bool show(const LevelUpInfo& info, std::function<void()> closed);
  size_t shown() const;
  void removeAll();

 private:
  std::vector<std::pair<std::weak_ptr<engine::Node>, std::weak_ptr<engine::Node>>> panels_;
};

}  // namespace orv::app
