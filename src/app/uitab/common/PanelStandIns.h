#pragma once
// What the global notices' panels share while they are shown on the
// running scene rather than on a screen.
#include <memory>

#include "engine/ui/Layout.h"

namespace orv::app::standin {

// Adds a panel to the running scene at `zOrder`; false (logged) when no
// scene runs.
bool addToRunningScene(const engine::NodePtr& node, int zOrder);

}  // namespace orv::app::standin
