#pragma once
// The money tree's scene on the screen's main panel: the tree swaying, its
// falling leaves, five figures dancing round it and two pairs of runners
// crossing the screen in turn. shark() shakes the tree once.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace orv::app {
class MyArm;
}

namespace orv::app::moneytree {

class moneytreeLayer {
 public:
  static constexpr const char* kDir = "res/uitab/uiMoneyTree/animations/";
  static constexpr float kTreeX = 568, kTreeY = 250;
  static constexpr float kRun = 1800, kRunTime = 5;

  // Builds the scene on `panel`.
  explicit moneytreeLayer(engine::Node* panel);

  // A lucky shake (`xNum` above 1) shakes harder.
  void shark(int64_t xNum);

  MyArm* tree() const { return tree_.get(); }
  MyArm* leaves() const { return leaves_.get(); }
  MyArm* runner(int i) const { return runners_[static_cast<size_t>(i - 1)].get(); }
  int shakes() const { return shakes_; }
  const std::string& lastShake() const { return lastShake_; }

 private:
  void addFigures(engine::Node* panel);
  void addRunners(engine::Node* panel);

  std::shared_ptr<MyArm> tree_;
  std::shared_ptr<MyArm> leaves_;
  std::array<std::shared_ptr<MyArm>, 5> figures_;
  std::array<std::shared_ptr<MyArm>, 4> runners_;
  int shakes_ = 0;
  std::string lastShake_;
};

}  // namespace orv::app::moneytree
