#pragma once
// A node's box on the screen: its content rectangle carried to world space
// (design units from the bottom left), whatever its anchor, scale or flip;
// and the part of it a person sees through the clipping panels it lies in
// (a scrolled list's frame).
#include <algorithm>
#include <cmath>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/ui/Layout.h"

namespace orv::test {

inline engine::Rect worldBox(const engine::Node& n) {
  const engine::Size s = n.getContentSize();
  const engine::Vec2 a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({s.width, s.height});
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Where a box's centre lies: a picture meant to stand centred on a point or
// in a holder is checked by its centre, whatever its size.
inline engine::Vec2 boxCentre(const engine::Rect& r) {
  return {r.minX() + r.size.width / 2, r.minY() + r.size.height / 2};
}

// Whether `inner` lies inside `outer`, within half a unit of rounding.
inline bool boxWithin(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.minX() >= outer.minX() - 0.5f && inner.maxX() <= outer.maxX() + 0.5f &&
         inner.minY() >= outer.minY() - 0.5f && inner.maxY() <= outer.maxY() + 0.5f;
}

// Whether two boxes share more than a sliver: boxes set edge to edge only
// touch.
inline bool boxesOverlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
  const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
  return w > 0.5f && h > 0.5f;
}

// Whether two boxes cross by more than four points both ways: pictures that
// close read as one standing on the other, where a sliver less is two
// pictures set edge to edge.
inline bool standOnEachOther(const engine::Rect& a, const engine::Rect& b) {
  const engine::Rect both = a.intersection(b);
  return both.size.width > 4 && both.size.height > 4;
}

inline engine::Rect seenBox(const engine::Node& n) {
  engine::Rect box = worldBox(n);
  for (const engine::Node* p = n.getParent(); p; p = p->getParent())
    if (auto* l = dynamic_cast<const engine::ui::Layout*>(p); l && l->isClippingEnabled()) box = box.intersection(worldBox(*l));
  return box;
}

}  // namespace orv::test
