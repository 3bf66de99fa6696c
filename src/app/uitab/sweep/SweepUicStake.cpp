/*
 * Holds screens weakly in opening order; an expired entry stays until a pop or a lookup reaches
 * it, so size() may count dead ones.
 */
#include "app/uitab/sweep/SweepUicStake.h"

namespace orv::app {

void SweepUicStack::push(const std::shared_ptr<UIControl>& uiC) { stack_.push_back(uiC); }

void SweepUicStack::pop() {
  if (!stack_.empty()) stack_.pop_back();
}

std::shared_ptr<UIControl> SweepUicStack::getTopUIC() {
  while (!stack_.empty()) {
    if (auto top = stack_.back().lock()) return top;
    stack_.pop_back();
  }
  return nullptr;
}

SweepUicStack& SWEEP_UIC_STAKE() {
  static SweepUicStack stack;
  return stack;
}

}  // namespace orv::app
