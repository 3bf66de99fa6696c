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
  p->setPercentage(static_cast<float>(from_ + (to_ - from_) * t));
}

void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}

}  // namespace orv::engine
