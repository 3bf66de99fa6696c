#include "engine/backend/sdl/SurfaceTriangle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/backend/sdl/SurfaceCopy.h"

namespace orv::engine {
namespace {

// SDL's triangle filler works on positions with one bit of fraction, so that
// a pixel's centre is a whole number.
constexpr int kFixedBits = 1;
// Positions beyond this many pixels would overflow SDL's 32-bit products.
constexpr float kMaxCoordinate = 1 << 20;
// Texels gathered before a blend.
constexpr int kRunPixels = 256;

struct Fixed {
  int64_t x, y;
};

// The cross product (b - a) x (c - a).
int64_t cross(Fixed a, Fixed b, int64_t cx, int64_t cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// Whether the edge from a to b is a top or a left edge, whose pixels the
// triangle owns.
bool ownsEdge(Fixed a, Fixed b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t floorDiv(int64_t n, int64_t d) {
  int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

// A texel coordinate stepping across a row: floor(numerator / area), kept
// as a quotient and a remainder in [0, area) so that a step costs no division.
struct TexelStep {
  int64_t q = 0, r = 0, dq = 0, dr = 0, area = 1;
  void start(int64_t numerator, int64_t step, int64_t a) {
    area = a;
    q = floorDiv(numerator, a);
    r = numerator - q * a;
    dq = floorDiv(step, a);
    dr = step - dq * a;
  }
  void next() {
    q += dq;
    r += dr;
    if (r >= area) {
      r -= area;
      ++q;
    }
  }
};

}  // namespace

bool triangleCorner(Vec2 position, Vec2 texel, int texWidth, int texHeight, TriangleCorner& out) {
  if (!(std::fabs(position.x) < kMaxCoordinate && std::fabs(position.y) < kMaxCoordinate)) return false;
  if (texWidth <= 0 || texHeight <= 0) return false;
  // SDL is given coordinates normalised to the picture's size and takes them
  // back to texels; out of [0, 1] it refuses the whole draw.
  const float tw = static_cast<float>(texWidth), th = static_cast<float>(texHeight);
  const float u = texel.x / tw, v = texel.y / th;
  if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) return false;
  out.x = static_cast<int>(position.x);
  out.y = static_cast<int>(position.y);
  out.u = static_cast<int>(u * tw);
  out.v = static_cast<int>(v * th);
  return true;
}

void drawTriangleIntoSurface(const PixelSpan& dst, const PixelBox& clip, const ArgbPixels& src,
                             const TriangleCorner (&corners)[3], Color4B tint, bool additive) {
  if (!dst.pixels || !src.pixels || src.width <= 0 || src.height <= 0) return;
  Fixed d[3];
  int u[3], v[3];
  for (int i = 0; i < 3; ++i) {
    d[i] = {int64_t{corners[i].x} * (1 << kFixedBits), int64_t{corners[i].y} * (1 << kFixedBits)};
    u[i] = corners[i].u;
    v[i] = corners[i].v;
  }
  int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
  if (area == 0) return;

  // The box SDL draws in: the corners' box on whole pixels (its size
  // truncated, not rounded out), within the surface and the clip.
  const int64_t minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
  const int64_t minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
  const int64_t boxX = minX >> kFixedBits, boxY = minY >> kFixedBits;
  const int64_t boxX1 = boxX + ((maxX - minX) >> kFixedBits), boxY1 = boxY + ((maxY - minY) >> kFixedBits);
  if (boxX1 <= boxX || boxY1 <= boxY) return;
  const int64_t x0 = std::max({boxX, int64_t{0}, static_cast<int64_t>(clip.x0)});
  const int64_t y0 = std::max({boxY, int64_t{0}, static_cast<int64_t>(clip.y0)});
  const int64_t x1 = std::min({boxX1, int64_t{dst.width}, static_cast<int64_t>(clip.x1)});
  const int64_t y1 = std::min({boxY1, int64_t{dst.height}, static_cast<int64_t>(clip.y1)});
  if (x1 <= x0 || y1 <= y0) return;

  // Texels on the far edge of the corners' texel box are pulled in by one,
  // as the weights reach the corners exactly.
  auto pullIn = [](int (&t)[3]) {
    const int lo = std::min({t[0], t[1], t[2]}), hi = std::max({t[0], t[1], t[2]});
    if (hi > lo)
      for (int& c : t)
        if (c == hi) --c;
  };
  pullIn(u);
  pullIn(v);
  // Every texel drawn lies between the corners' texels; corners outside the
  // picture (a box of no width on its far edge) would read beyond it.
  if (std::min({u[0], u[1], u[2]}) < 0 || std::max({u[0], u[1], u[2]}) >= src.width ||
      std::min({v[0], v[1], v[2]}) < 0 || std::max({v[0], v[1], v[2]}) >= src.height)
    return;

  const bool clockwise = area > 0;
  const int64_t sign = clockwise ? 1 : -1;
  area = std::llabs(area);
  constexpr int64_t kPixel = 1 << kFixedBits;
  // The weights' steps from pixel to pixel across (x) and down (y).
  const int64_t w0x = sign * (d[1].y - d[2].y) * kPixel, w1x = sign * (d[2].y - d[0].y) * kPixel,
                w2x = sign * (d[0].y - d[1].y) * kPixel;
  const int64_t w0y = sign * (d[2].x - d[1].x) * kPixel, w1y = sign * (d[0].x - d[2].x) * kPixel,
                w2y = sign * (d[1].x - d[0].x) * kPixel;
  // The weights at the centre of the box's first pixel.
  const int64_t px = x0 * kPixel + kPixel / 2, py = y0 * kPixel + kPixel / 2;
  int64_t w0Row = sign * cross(d[1], d[2], px, py), w1Row = sign * cross(d[2], d[0], px, py),
          w2Row = sign * cross(d[0], d[1], px, py);
  const int64_t bias0 = ownsEdge(d[1], d[2], clockwise) ? 0 : -1, bias1 = ownsEdge(d[2], d[0], clockwise) ? 0 : -1,
                bias2 = ownsEdge(d[0], d[1], clockwise) ? 0 : -1;

  // A texel coordinate is (w0 * (t0 - t2) + w1 * (t1 - t2) + t2 * area) / area.
  const int64_t u0 = u[0] - u[2], u1 = u[1] - u[2], uBase = int64_t{u[2]} * area;
  const int64_t v0 = v[0] - v[2], v1 = v[1] - v[2], vBase = int64_t{v[2]} * area;
  const int64_t uStep = w0x * u0 + w1x * u1, vStep = w0x * v0 + w1x * v1;

  // A row's pixels inside the triangle are one run (it is convex): their
  // texels are gathered, then blended together.
  uint32_t texels[kRunPixels];
  auto* dstRow = reinterpret_cast<uint8_t*>(dst.pixels) + y0 * dst.pitch;
  for (int64_t y = y0; y < y1; ++y, dstRow += dst.pitch) {
    int64_t w0 = w0Row, w1 = w1Row, w2 = w2Row;
    w0Row += w0y;
    w1Row += w1y;
    w2Row += w2y;
    auto inside = [&] { return w0 + bias0 >= 0 && w1 + bias1 >= 0 && w2 + bias2 >= 0; };
    auto step = [&] {
      w0 += w0x;
      w1 += w1x;
      w2 += w2x;
    };
    int64_t x = x0;
    for (; x < x1 && !inside(); ++x) step();
    if (x == x1) continue;
    TexelStep tu, tv;
    tu.start(w0 * u0 + w1 * u1 + uBase, uStep, area);
    tv.start(w0 * v0 + w1 * v1 + vBase, vStep, area);
    auto* out = reinterpret_cast<uint32_t*>(dstRow);
    while (x < x1 && inside()) {
      const int64_t runStart = x;
      int n = 0;
      for (; x < x1 && n < kRunPixels && inside(); ++x, ++n) {
        texels[n] = src.pixels[tv.q * src.width + tu.q];
        step();
        tu.next();
        tv.next();
      }
      blendRow(out + runStart, texels, n, additive ? RowBlend::Added : RowBlend::Tinted, tint);
    }
  }
}

}  // namespace orv::engine
