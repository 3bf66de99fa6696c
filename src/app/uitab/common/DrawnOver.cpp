/*
 * Compares local order first, then position in the parent's child list, where the first of the two
 * to be met is the one behind.
 */
#include "app/uitab/common/DrawnOver.h"

namespace orv::app {

bool drawnOver(const engine::Node& upper, const engine::Node& lower) {
  const engine::Node* parent = upper.getParent();
  if (&upper == &lower || !parent || parent != lower.getParent()) return false;
  if (upper.getLocalZOrder() != lower.getLocalZOrder()) return upper.getLocalZOrder() > lower.getLocalZOrder();
  for (const auto& c : parent->getChildren()) {
    if (c.get() == &lower) return true;
    if (c.get() == &upper) return false;
  }
  return false;
}

}  // namespace orv::app
