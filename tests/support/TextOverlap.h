#pragma once
// Whether one drawn line stands over another as a reader sees it: their
// boxes share more than a sliver across and a good part of the lower line's
// height. Lines set one under the other with tight leading touch by a point
// or two and read apart.
#include <algorithm>

#include "engine/core/Geometry.h"

namespace orv::test {

inline bool drawnOver(const engine::Rect& a, const engine::Rect& b) {
  const engine::Rect x = a.intersection(b);
  return x.size.width >= 3 && x.size.height >= 0.4f * std::min(a.size.height, b.size.height);
}

}  // namespace orv::test
