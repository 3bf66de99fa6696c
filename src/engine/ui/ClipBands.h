#pragma once
// Rounded clipping through the renderer's rectangular clips: the content is
// drawn once per horizontal band, each band clipped to the part of the
// rounded rectangle it crosses (the corners become steps of at most one
// design unit). This needs no off-screen pass, nests with other clips and
// costs one extra pass of the content per band. Limitations: edges are not
// anti-aliased, and a rotated or skewed layout clips to its bounding box
// with square corners.
#include <vector>

#include "engine/core/Geometry.h"

namespace orv::engine::ui {

// The most bands used for one corner, whatever the radius.
inline constexpr int kMaxBandsPerCorner = 16;

// The bands (world rectangles) that together cover `box` with its corners
// rounded by `radius`; one band when the radius is 0 or less.
std::vector<Rect> roundedClipBands(const Rect& box, float radius);

// Whether a point lies inside a rectangle whose corners are rounded by `radius`.
bool roundedRectContains(const Rect& box, float radius, Vec2 p);

}  // namespace orv::engine::ui
