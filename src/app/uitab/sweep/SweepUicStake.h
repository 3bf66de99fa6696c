#pragma once
// The owner screens of the sweep buttons now shown, newest last: a screen
// that shows sweep buttons pushes its wrapper while it is open and pops it
// when it closes, and the sweep result goes onto the layer of the wrapper on
// top. Entries are weak: a screen that went without popping is skipped.
#include <memory>
#include <vector>

#include "app/UIControl.h"

namespace orv::app {

class SweepUicStack {
 public:
  void push(const std::shared_ptr<UIControl>& uiC);
  // Drops the newest entry (nothing when empty).
  void pop();
  // The newest live wrapper, or none.
  std::shared_ptr<UIControl> getTopUIC();
  size_t size() const { return stack_.size(); }
  void clear() { stack_.clear(); }

 private:
  std::vector<std::weak_ptr<UIControl>> stack_;
};

// The one stack of the client.
SweepUicStack& SWEEP_UIC_STAKE();

}  // namespace orv::app
