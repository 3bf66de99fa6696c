#pragma once
// Which of two nodes on one parent is drawn over the other: the one of the
// higher local order, and at the same order the one added later. Pictures
// standing in depth (figures in rows, goods on a ring) give a press to the
// one a player sees in front.
#include "engine/core/Node.h"

namespace orv::app {

// False for nodes of different parents and for a node and itself.
bool drawnOver(const engine::Node& upper, const engine::Node& lower);

}  // namespace orv::app
