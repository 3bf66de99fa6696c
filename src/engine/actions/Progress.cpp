#include "engine/actions/Progress.h"

#include "base/Log.h"
#include "engine/nodes/ProgressTimer.h"

namespace orv::engine {

void ProgressFromTo::update(double t) {
  auto* p = dynamic_cast<ProgressTimer*>(target_);
  if (!p) {
    if (target_ && !warned_) logError("progress action run on a %s, which is not a progress timer", target_->typeName());
    warned_ = true;
    return;
  }
  // The last step sets the target itself, not a rounding error off it.
  p->setPercentage(t == 1.0 ? to_ : static_cast<float>(from_ + (static_cast<double>(to_) - from_) * t));
}

void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}

}  // namespace orv::engine
