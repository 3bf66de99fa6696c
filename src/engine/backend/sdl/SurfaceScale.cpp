#include "engine/backend/sdl/SurfaceScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orv::engine {
namespace {

// SDL refuses to scale sizes beyond 16 bits.
constexpr int kMaxScaledSide = 65535;
// Texels gathered before a blend.
constexpr int kScaledRun = 512;

// SDL's nearest texel of a scaled run: 16.16 steps of src/dst, starting half
// a step in.
struct NearestSteps {
  uint32_t step = 0;
  NearestSteps(int srcSize, int dstSize)
      : step(static_cast<uint32_t>((static_cast<int64_t>(srcSize) << 16) / dstSize)) {}
  // The texel (from the run's first) of the run's k-th pixel.
  int texel(int k) const { return static_cast<int>((step / 2 + static_cast<uint32_t>(k) * step) >> 16); }
};

struct IntBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// The part of `a` inside `b`, as SDL_IntersectRect gives it (empty: no size).
IntBox meet(const IntBox& a, const IntBox& b) {
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return {a.x, a.y, 0, 0};
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Lays `rows` x `cols` pixels starting at (x0, y0), each row's texels
// gathered by `texelAt(row, column)`.
template <typename TexelAt>
void gatherAndBlend(const PixelSpan& dst, int x0, int y0, int cols, int rows, RowBlend how, Color4B tint,
                    TexelAt&& texelAt) {
  uint32_t texels[kScaledRun];
  auto* dstRow = reinterpret_cast<uint8_t*>(dst.pixels) + static_cast<std::ptrdiff_t>(y0) * dst.pitch;
  for (int r = 0; r < rows; ++r, dstRow += dst.pitch) {
    auto* out = reinterpret_cast<uint32_t*>(dstRow) + x0;
    for (int c0 = 0; c0 < cols; c0 += kScaledRun) {
      const int n = std::min(kScaledRun, cols - c0);
      for (int i = 0; i < n; ++i) texels[i] = texelAt(r, c0 + i);
      blendRow(out + c0, texels, n, how, tint);
    }
  }
}

// The box scaled whole into a picture of its own, mirrored, then laid as
// an unscaled copy within the clip.
void scaleWhole(const PixelSpan& dst, const PixelBox& clip, const ArgbPixels& src, const ScaledCopy& c) {
  const int x0 = std::max({c.dstX, static_cast<int>(clip.x0), 0});
  const int y0 = std::max({c.dstY, static_cast<int>(clip.y0), 0});
  const int x1 = std::min({c.dstX + c.dstWidth, static_cast<int>(clip.x1), dst.width});
  const int y1 = std::min({c.dstY + c.dstHeight, static_cast<int>(clip.y1), dst.height});
  if (x1 <= x0 || y1 <= y0) return;
  const NearestSteps across(c.srcWidth, c.dstWidth), down(c.srcHeight, c.dstHeight);
  gatherAndBlend(dst, x0, y0, x1 - x0, y1 - y0, rowBlendFor(c.blend, c.tint), c.tint, [&](int r, int col) {
    int kx = x0 - c.dstX + col, ky = y0 - c.dstY + r;
    if (c.flipX) kx = c.dstWidth - 1 - kx;
    if (c.flipY) ky = c.dstHeight - 1 - ky;
    return src.pixels[static_cast<std::ptrdiff_t>(c.srcY + down.texel(ky)) * src.width + c.srcX + across.texel(kx)];
  });
}

// The box cut to the clip first, as SDL's scaled blit cuts it, then scaled
// straight onto the surface; false where SDL would draw nothing.
bool scaleClipped(const PixelSpan& dst, const PixelBox& clip, const ArgbPixels& src, const ScaledCopy& c) {
  const IntBox clipBox{static_cast<int>(clip.x0), static_cast<int>(clip.y0), static_cast<int>(clip.x1 - clip.x0),
                       static_cast<int>(clip.y1 - clip.y0)};
  const double scaleX = static_cast<double>(c.dstWidth) / c.srcWidth;
  const double scaleY = static_cast<double>(c.dstHeight) / c.srcHeight;
  double dx0 = c.dstX - clipBox.x, dx1 = c.dstX + c.dstWidth - clipBox.x;
  double dy0 = c.dstY - clipBox.y, dy1 = c.dstY + c.dstHeight - clipBox.y;
  double sx0 = c.srcX, sx1 = c.srcX + c.srcWidth, sy0 = c.srcY, sy1 = c.srcY + c.srcHeight;
  if (dx0 < 0) {
    sx0 -= dx0 / scaleX;
    dx0 = 0;
  }
  if (dx1 > clipBox.w) {
    sx1 -= (dx1 - clipBox.w) / scaleX;
    dx1 = clipBox.w;
  }
  if (dy0 < 0) {
    sy0 -= dy0 / scaleY;
    dy0 = 0;
  }
  if (dy1 > clipBox.h) {
    sy1 -= (dy1 - clipBox.h) / scaleY;
    dy1 = clipBox.h;
  }
  dx0 += clipBox.x;
  dx1 += clipBox.x;
  dy0 += clipBox.y;
  dy1 += clipBox.y;
  auto rounded = [](double v) { return static_cast<int>(std::round(v)); };
  IntBox from{rounded(sx0), rounded(sy0), rounded(sx1 - sx0), rounded(sy1 - sy0)};
  IntBox to{rounded(dx0), rounded(dy0), rounded(dx1 - dx0), rounded(dy1 - dy0)};
  from = meet({0, 0, src.width, src.height}, from);
  to = meet(clipBox, to);
  if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0) return false;
  if (from.w > kMaxScaledSide || from.h > kMaxScaledSide || to.w > kMaxScaledSide || to.h > kMaxScaledSide)
    return false;
  // Scaled with neither blending nor a tint, SDL only stretches; anything
  // else goes through its general blitter.
  const bool untinted = c.tint == Color4B{255, 255, 255, 255};
  const RowBlend how = c.blend == CopyBlend::Replace && untinted ? RowBlend::Replace
                       : c.blend == CopyBlend::Add               ? RowBlend::Added
                                                                 : RowBlend::Tinted;
  const NearestSteps across(from.w, to.w), down(from.h, to.h);
  gatherAndBlend(dst, to.x, to.y, to.w, to.h, how, c.tint, [&](int r, int col) {
    return src.pixels[static_cast<std::ptrdiff_t>(from.y + down.texel(r)) * src.width + from.x + across.texel(col)];
  });
  return true;
}

}  // namespace

bool scaleIntoSurface(const PixelSpan& dst, const PixelBox& clip, const ArgbPixels& src, const ScaledCopy& c) {
  if (!dst.pixels || !src.pixels || c.srcWidth <= 0 || c.srcHeight <= 0 || c.dstWidth <= 0 || c.dstHeight <= 0)
    return false;
  if (c.srcX < 0 || c.srcY < 0 || c.srcX + c.srcWidth > src.width || c.srcY + c.srcHeight > src.height) return false;
  if (c.srcWidth > kMaxScaledSide || c.srcHeight > kMaxScaledSide || c.dstWidth > kMaxScaledSide ||
      c.dstHeight > kMaxScaledSide)
    return false;
  if (clip.empty()) return false;
  const bool inside = c.dstX >= 0 && c.dstY >= 0 && c.dstX + c.dstWidth <= dst.width &&
                      c.dstY + c.dstHeight <= dst.height;
  if (inside && !c.flipX && !c.flipY) return scaleClipped(dst, clip, src, c);
  scaleWhole(dst, clip, src, c);
  return true;
}

}  // namespace orv::engine
