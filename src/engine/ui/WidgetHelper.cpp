/*
 * Finds the first matching widget by a depth-first walk that also looks below plain nodes, and
 * tests points against convex quadrilaterals.
 */
#include "engine/ui/WidgetHelper.h"

namespace orv::engine::ui {

Widget* seekWidgetByName(Node* root, std::string_view name) {
  if (!root) return nullptr;
  if (auto* w = dynamic_cast<Widget*>(root); w && w->getName() == name) return w;
  for (auto& c : root->getChildren())
    if (Widget* found = seekWidgetByName(c.get(), name)) return found;
  return nullptr;
}

Widget* seekWidgetByTag(Node* root, int tag) {
  if (!root) return nullptr;
  if (auto* w = dynamic_cast<Widget*>(root); w && w->getTag() == tag) return w;
  for (auto& c : root->getChildren())
    if (Widget* found = seekWidgetByTag(c.get(), tag)) return found;
  return nullptr;
}

bool quadContains(const Quad& q, Vec2 p) {
  const Vec2 c[4] = {q.bl, q.br, q.tr, q.tl};
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = c[i], b = c[(i + 1) % 4];
    // The sign tells which side of the edge the point is on; mixed signs mean outside. For the
    // square (0,0) to (2,2), point (3,1) gives 2, then -2.
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross > 1e-4f) pos = true;
    if (cross < -1e-4f) neg = true;
  }
  return !(pos && neg);
}

}  // namespace orv::engine::ui
