#pragma once
// Small shared helpers of the kit: the running scene and the screen size.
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

}  // namespace orv::app

namespace orv::app {

// One coordinate of a node's position.
inline void setPosX(engine::Node& n, float x) { n.setPosition(x, n.getPositionY()); }
inline void setPosY(engine::Node& n, float y) { n.setPosition(n.getPositionX(), y); }

}  // namespace orv::app
