#pragma once
// Finding widgets in a tree, and point tests for touch areas given as
// quadrilaterals (convert the touch to the area's node space first with
// Node::convertToNodeSpace).
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/ui/Widget.h"

namespace orv::engine::ui {

// The first widget called `name`, depth first in drawing order, `root` included.
Widget* seekWidgetByName(Node* root, std::string_view name);
Widget* seekWidgetByTag(Node* root, int tag);

template <typename T>
T* seekWidgetByNameAs(Node* root, std::string_view name) {
  return dynamic_cast<T*>(seekWidgetByName(root, name));
}

// Whether a point lies inside a convex quadrilateral whose corners are given
// in order (either direction), edges included.
bool quadContains(const Quad& q, Vec2 p);

}  // namespace orv::engine::ui
