/*
 * Applies visibility changes and removal to the target node, doing nothing without a target.
 */
#include "engine/actions/Instant.h"

#include "engine/core/Node.h"

namespace orv::engine {

void Show::execute() {
  if (target_) target_->setVisible(true);
}

void Hide::execute() {
  if (target_) target_->setVisible(false);
}

void RemoveSelf::execute() {
  if (target_) target_->removeFromParent(true);
}

}  // namespace orv::engine
