#include "engine/backend/sdl/PixelQuad.h"

#include <algorithm>
#include <cmath>

namespace orv::engine {
namespace {
// Corners closer than this are taken as lined up: far below anything a pixel
// shows, and above the float noise of an unturned transform.
constexpr float kAlign = 1e-3f;

bool near(float a, float b) { return std::fabs(a - b) <= kAlign; }
float snap(float v) { return std::floor(v + 0.5f); }

// Limits of a piece the software filler takes without overflow: its pixel
// area times its largest texel coordinate (the filler's products reach about
// 64 times this, below 2^31), and its extent (so the filler's edge products
// stay small as well).
constexpr double kAreaTexelLimit = 1 << 25;
constexpr double kMaxExtent = 2048;
// Halving a side 24 times takes a piece from 2^35 pixels down to 2048.
constexpr int kMaxSplitDepth = 24;
constexpr size_t kMaxPieces = 1 << 16;

struct Piece {
  RasterVertex v[3];
  int depth = 0;
};

RasterVertex midpoint(const RasterVertex& p, const RasterVertex& q) {
  return {(p.position + q.position) * 0.5f, (p.texel + q.texel) * 0.5f};
}

std::optional<PixelBox> boundsOf(const Piece& t) {
  return boundsOf(PixelCorners{t.v[0].position, t.v[1].position, t.v[2].position, t.v[2].position});
}
}  // namespace

std::optional<PixelBox> boundsOf(const PixelCorners& c) {
  const Vec2 p[4] = {c.bl, c.br, c.tr, c.tl};
  PixelBox b{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const Vec2& q : p) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return std::nullopt;
    b.x0 = std::min(b.x0, q.x);
    b.y0 = std::min(b.y0, q.y);
    b.x1 = std::max(b.x1, q.x);
    b.y1 = std::max(b.y1, q.y);
  }
  return b;
}

std::optional<UprightQuad> uprightQuad(const PixelCorners& c) {
  if (!near(c.bl.y, c.br.y) || !near(c.tl.y, c.tr.y) || !near(c.bl.x, c.tl.x) || !near(c.br.x, c.tr.x))
    return std::nullopt;
  auto bounds = boundsOf(c);
  if (!bounds) return std::nullopt;
  UprightQuad u;
  u.flipX = c.br.x < c.bl.x;
  u.flipY = c.bl.y < c.tl.y;
  u.box = {snap(bounds->x0), snap(bounds->y0), snap(bounds->x1), snap(bounds->y1)};
  return u;
}

bool alongPixelAxes(const PixelCorners& c) {
  const bool upright = near(c.bl.y, c.br.y) && near(c.tl.y, c.tr.y) && near(c.bl.x, c.tl.x) && near(c.br.x, c.tr.x);
  const bool quarter = near(c.bl.x, c.br.x) && near(c.tl.x, c.tr.x) && near(c.bl.y, c.tl.y) && near(c.br.y, c.tr.y);
  return upright || quarter;
}

PixelBox intersect(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

std::optional<int> cutDepth(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
  auto box = boundsOf(Piece{{a, b, c}});
  if (!box) return std::nullopt;
  double texel = 0;
  for (const RasterVertex* v : {&a, &b, &c}) {
    if (!std::isfinite(v->texel.x) || !std::isfinite(v->texel.y)) return std::nullopt;
    texel = std::max({texel, std::fabs(double{v->texel.x}), std::fabs(double{v->texel.y})});
  }
  const Vec2 p = a.position, q = b.position, r = c.position;
  double area = std::fabs((double{q.x} - p.x) * (double{r.y} - p.y) - (double{q.y} - p.y) * (double{r.x} - p.x)) / 2;
  double extent = std::max(double{box->x1} - box->x0, double{box->y1} - box->y0);
  // Each halving of the sides halves the extent and quarters the area; the
  // texels of a piece never exceed the whole triangle's.
  for (int depth = 0; depth <= kMaxSplitDepth; ++depth) {
    if (extent <= kMaxExtent && area * (texel + 1) <= kAreaTexelLimit) return depth;
    extent /= 2;
    area /= 4;
  }
  return std::nullopt;
}

void cutForSoftwareRaster(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, int depth,
                          const PixelBox& view, std::vector<RasterVertex>& out) {
  depth = std::clamp(depth, 0, kMaxSplitDepth);
  // Depth first: at most three pieces wait per level, plus the four just cut.
  Piece stack[3 * kMaxSplitDepth + 4];
  size_t n = 0;
  stack[n++] = Piece{{a, b, c}, 0};
  while (n > 0) {
    Piece t = stack[--n];
    auto box = boundsOf(t);
    if (!box || intersect(*box, view).empty()) continue;
    if (t.depth == depth) {
      if (out.size() >= 3 * kMaxPieces) return;
      out.insert(out.end(), std::begin(t.v), std::end(t.v));
      continue;
    }
    RasterVertex ab = midpoint(t.v[0], t.v[1]), bc = midpoint(t.v[1], t.v[2]), ca = midpoint(t.v[2], t.v[0]);
    int d = t.depth + 1;
    stack[n++] = Piece{{t.v[0], ab, ca}, d};
    stack[n++] = Piece{{ab, t.v[1], bc}, d};
    stack[n++] = Piece{{ca, bc, t.v[2]}, d};
    stack[n++] = Piece{{ab, bc, ca}, d};
  }
}

}  // namespace orv::engine
