#pragma once
// Small shared helpers of the kit: the running scene, the screen size and the
// depth that puts a dialog in front of its screen.
#include <algorithm>

#include "engine/core/Director.h"

namespace orv::app {

// The running scene of the current director, or nullptr.
inline engine::Scene* runningScene() {
  auto* d = engine::Director::current();
  return d ? d->getRunningScene() : nullptr;
}

// The visible size of the screen (the design size when no director exists).
inline engine::Size screenSize() {
  auto* d = engine::Director::current();
  return d ? d->getVisibleSize() : engine::DirectorOptions{}.designSize;
}

// The floating notice bars' depth: they stay above every dialog.
inline constexpr int kFloatingNoticeDepth = 999999999;

// Puts `dialog` in front of every sibling below the floating notices, so a
// dialog never opens behind the screen or panel that asked for it, whatever
// depth the caller gave. Run when the dialog enters its parent.
inline void bringDialogToFront(engine::Node& dialog) {
  engine::Node* parent = dialog.getParent();
  int top = dialog.getLocalZOrder();
  if (!parent || top >= kFloatingNoticeDepth) return;
  for (const auto& sibling : parent->getChildren()) {
    int z = sibling->getLocalZOrder();
    if (sibling.get() != &dialog && z < kFloatingNoticeDepth) top = std::max(top, z + 1);
  }
  dialog.setLocalZOrder(std::min(top, kFloatingNoticeDepth - 1));
}

}  // namespace orv::app

namespace orv::app {

// One coordinate of a node's position.
inline void setPosX(engine::Node& n, float x) { n.setPosition(x, n.getPositionY()); }
inline void setPosY(engine::Node& n, float y) { n.setPosition(n.getPositionX(), y); }

}  // namespace orv::app
