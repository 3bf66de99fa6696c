/*
 * Computes overlap and union of rectangles and the matrix steps behind node transforms. No operand
 * is changed and each result is a new value, so calls chain as parent.concat(child).
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace orv::engine {

Rect Rect::intersection(const Rect& o) const {
  float x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
  float x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
  // Disjoint rects give a zero-size rect, not a negative one; rects that merely touch get past
  // this test with zero width or height.
  if (x1 < x0 || y1 < y0) return Rect(x0, y0, 0, 0);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::unionWith(const Rect& o) const {
  float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
  float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
  AffineTransform r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

AffineTransform AffineTransform::inverted() const {
  float det = a * d - b * c;
  // A zero scale makes the determinant 0; the identity returned then leaves points unconverted.
  if (det == 0) return {};
  float inv = 1.0f / det;
  AffineTransform r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  r.tx = (c * ty - d * tx) * inv;
  r.ty = (b * tx - a * ty) * inv;
  return r;
}

Rect AffineTransform::applyRect(const Rect& r) const {
  // Rotation can make any corner the extreme one: a 10x4 rect turned by 90 degrees needs a 4x10
  // box.
  Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.maxX(), r.maxY()}),
               apply({r.minX(), r.maxY()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace orv::engine
