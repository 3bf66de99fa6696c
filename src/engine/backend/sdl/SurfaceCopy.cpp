/*
 * Copies a rectangle of ARGB pixels onto a surface, one row at a time, with an optional mirror,
 * tint and blend. copyIntoSurface cuts the box to the clip and surface and settles one row blend
 * for the whole copy; copyRows then finds where each row starts in source and target. With SSE2 a
 * row goes four pixels at a time and its last few pixels go through the scalar loop, so both paths
 * must agree to the bit or row ends would show. blendRow offers the same loops for a single
 * forward row.
 */
#include "engine/backend/sdl/SurfaceCopy.h"

#include <algorithm>
#include <cstring>

#include "engine/backend/sdl/SoftPixel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv::engine {
namespace {

// One row: n pixels of `src` (read backwards when `back`, from src down to
// src - n + 1) over n pixels of `dst`.
template <RowBlend kind>
void rowScalar(uint32_t* dst, const uint32_t* src, int n, bool back, Color4B tint) {
  const int step = back ? -1 : 1;
  for (int i = 0; i < n; ++i, src += step) {
    if constexpr (kind == RowBlend::Replace) dst[i] = *src;
    else if constexpr (kind == RowBlend::Plain) dst[i] = softpx::overPlain(*src, dst[i]);
    else if constexpr (kind == RowBlend::Tinted) dst[i] = softpx::overTinted(*src, dst[i], tint);
    else dst[i] = softpx::addTinted(*src, dst[i], tint);
  }
}

#if defined(__SSE2__)
// Four pixels at once, each 16-bit lane one channel: in memory a pixel is
// blue, green, red, alpha, so lanes 3 and 7 of a half are alphas.
struct Lanes {
  __m128i zero = _mm_setzero_si128();
  __m128i one = _mm_set1_epi16(1);
  __m128i byteMax = _mm_set1_epi16(255);
  __m128i opaque = _mm_set1_epi32(255);
  // _mm_set_epi16 lists the highest lane first, so the zeros fall on the alpha lanes 7 and 3.
  // Masking a weight with this and then or-ing in alpha255 gives the alpha lanes a weight of 255.
  __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  __m128i tint;
  explicit Lanes(Color4B t) : tint(_mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b)) {}
};

// Same formula as softpx::div255. The largest product, 65025, sums to 65025 + 1 + 254 = 65280,
// which still fits an unsigned 16-bit lane, so nothing wraps before the shift.
__m128i div255x8(__m128i x, const Lanes& k) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, k.one), _mm_srli_epi16(x, 8)), 8);
}
__m128i mul255x8(__m128i a, __m128i b, const Lanes& k) { return div255x8(_mm_mullo_epi16(a, b), k); }
// Each pixel's alpha in all four of its lanes.
__m128i alphasOf(__m128i half) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(half, 0xFF), 0xFF); }

// Going backwards, src is the rightmost pixel of the group: the load starts three pixels lower and
// the shuffle reverses the order, so the first lane holds *src.
__m128i loadFour(const uint32_t* src, bool back) {
  if (!back) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src - 3));
  return _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
}

// The pixel-alpha blitter on two pixels.
__m128i plainHalf(__m128i s, __m128i d, const Lanes& k) {
  __m128i a = alphasOf(s);
  // For values up to 255, xor with 255 equals 255 - a.
  __m128i inv = _mm_xor_si128(a, k.byteMax);
  // The alpha lane is weighed by 255, not by itself: alpha 128 over an opaque pixel gives (128 *
  // 255 >> 8) + (255 * 127 >> 8) = 127 + 126 = 253, as overPlain does.
  __m128i srcWeight = _mm_or_si128(_mm_and_si128(a, k.colours), k.alpha255);
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, srcWeight), 8), _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
}

// The general blitter's premultiplied source on two pixels; `a` receives the alphas.
__m128i premultipliedHalf(__m128i s, __m128i& a, const Lanes& k) {
  // The tint scales alpha too, so the colours are premultiplied by the faded alpha. The alpha
  // lane's own weight of 255 then leaves it unchanged.
  __m128i tinted = mul255x8(s, k.tint, k);
  a = alphasOf(tinted);
  return mul255x8(tinted, _mm_or_si128(_mm_and_si128(a, k.colours), k.alpha255), k);
}

template <RowBlend kind>
__m128i fourPixels(__m128i s, __m128i d, const Lanes& k) {
  if constexpr (kind == RowBlend::Plain) {
    // Art is mostly opaque inside and clear around: whole groups of either
    // need no arithmetic.
    __m128i alpha = _mm_srli_epi32(s, 24);
    __m128i clear = _mm_cmpeq_epi32(alpha, k.zero), opaque = _mm_cmpeq_epi32(alpha, k.opaque);
    const int clearMask = _mm_movemask_epi8(clear), opaqueMask = _mm_movemask_epi8(opaque);
    if (opaqueMask == 0xFFFF) return s;
    if (clearMask == 0xFFFF) return d;
    __m128i sLo = _mm_unpacklo_epi8(s, k.zero), sHi = _mm_unpackhi_epi8(s, k.zero);
    __m128i dLo = _mm_unpacklo_epi8(d, k.zero), dHi = _mm_unpackhi_epi8(d, k.zero);
    __m128i out = _mm_packus_epi16(plainHalf(sLo, dLo, k), plainHalf(sHi, dHi, k));
    if ((clearMask | opaqueMask) == 0) return out;
    // The shifted arithmetic is not exact at the ends: an opaque pixel would come out with alpha
    // 254, and a clear one would darken what lies beneath. Mixed groups therefore take those
    // pixels whole from s or d.
    out = _mm_andnot_si128(_mm_or_si128(clear, opaque), out);
    return _mm_or_si128(out, _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s)));
  } else {
    __m128i sLo = _mm_unpacklo_epi8(s, k.zero), sHi = _mm_unpackhi_epi8(s, k.zero);
    __m128i dLo = _mm_unpacklo_epi8(d, k.zero), dHi = _mm_unpackhi_epi8(d, k.zero);
    __m128i aLo, aHi;
    __m128i pLo = premultipliedHalf(sLo, aLo, k), pHi = premultipliedHalf(sHi, aHi, k);
    if constexpr (kind == RowBlend::Tinted) {
      // No sum passes 255, since a premultiplied channel is at most a and the target's share at
      // most 255 - a.
      pLo = _mm_add_epi16(pLo, mul255x8(dLo, _mm_xor_si128(aLo, k.byteMax), k));
      pHi = _mm_add_epi16(pHi, mul255x8(dHi, _mm_xor_si128(aHi, k.byteMax), k));
    } else {  // added colours, capped by the packing; the alpha beneath kept
      // Clearing the source's alpha lane keeps the target's alpha. A sum such as 200 + 100 = 300
      // is packed to 255.
      pLo = _mm_add_epi16(_mm_and_si128(pLo, k.colours), dLo);
      pHi = _mm_add_epi16(_mm_and_si128(pHi, k.colours), dHi);
    }
    return _mm_packus_epi16(pLo, pHi);
  }
}

using RowConstants = Lanes;

template <RowBlend kind>
void row(uint32_t* dst, const uint32_t* src, int n, bool back, Color4B tint, const Lanes& k) {
  if constexpr (kind == RowBlend::Replace) {
    if (!back) {
      std::memcpy(dst, src, static_cast<size_t>(n) * 4);
      return;
    }
  }
  const int step = back ? -4 : 4;
  int i = 0;
  for (; i + 4 <= n; i += 4, src += step) {
    __m128i s = loadFour(src, back);
    if constexpr (kind == RowBlend::Replace) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
    } else {
      __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), fourPixels<kind>(s, d, k));
    }
  }
  // src has moved along with i in either direction, so the scalar loop carries on at the next
  // pixel: a row of 7 is one group and 3 single pixels.
  rowScalar<kind>(dst + i, src, n - i, back, tint);
}
#else
struct RowConstants {
  explicit RowConstants(Color4B) {}
};

template <RowBlend kind>
void row(uint32_t* dst, const uint32_t* src, int n, bool back, Color4B tint, const RowConstants&) {
  rowScalar<kind>(dst, src, n, back, tint);
}
#endif

template <RowBlend kind>
void copyRows(const PixelSpan& dst, const ArgbPixels& src, const SurfaceCopy& c, int x0, int y0, int x1, int y1) {
  const int n = x1 - x0;
  const RowConstants k(c.tint);
  // The surface's pitch counts bytes, while source rows follow each other at src.width pixels.
  auto* dstRow = reinterpret_cast<uint8_t*>(dst.pixels) + static_cast<std::ptrdiff_t>(y0) * dst.pitch;
  for (int y = y0; y < y1; ++y, dstRow += dst.pitch) {
    // How far clipping cut into the box. For a flipped copy 10 wide at dstX 5 with srcX 0 and x0 =
    // 7, across is 2, so reading starts at source column 7 and runs down.
    const int down = y - c.dstY, across = x0 - c.dstX;
    const int sy = c.srcY + (c.flipY ? c.height - 1 - down : down);
    const int sx = c.srcX + (c.flipX ? c.width - 1 - across : across);
    const uint32_t* s = src.pixels + static_cast<std::ptrdiff_t>(sy) * src.width + sx;
    row<kind>(reinterpret_cast<uint32_t*>(dstRow) + x0, s, n, c.flipX, c.tint, k);
  }
}

}  // namespace

// Replace and Plain ignore the tint, so only a fully untinted copy may use them; any tint or fade
// needs the general blend.
RowBlend rowBlendFor(CopyBlend blend, Color4B tint) {
  const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  switch (blend) {
    case CopyBlend::Replace: return untinted ? RowBlend::Replace : RowBlend::Tinted;
    case CopyBlend::Alpha: return untinted ? RowBlend::Plain : RowBlend::Tinted;
    case CopyBlend::Add: return RowBlend::Added;
  }
  return RowBlend::Tinted;
}

// Nothing is clipped or checked here: both runs must hold n pixels.
void blendRow(uint32_t* dst, const uint32_t* src, int n, RowBlend how, Color4B tint) {
  const RowConstants k(tint);
  switch (how) {
    case RowBlend::Replace: return row<RowBlend::Replace>(dst, src, n, false, tint, k);
    case RowBlend::Plain: return row<RowBlend::Plain>(dst, src, n, false, tint, k);
    case RowBlend::Tinted: return row<RowBlend::Tinted>(dst, src, n, false, tint, k);
    case RowBlend::Added: return row<RowBlend::Added>(dst, src, n, false, tint, k);
  }
}

void copyIntoSurface(const PixelSpan& dst, const PixelBox& clip, const ArgbPixels& src, const SurfaceCopy& c) {
  if (!dst.pixels || !src.pixels || c.width <= 0 || c.height <= 0) return;
  // A source rectangle reaching outside the picture is dropped whole, not trimmed.
  if (c.srcX < 0 || c.srcY < 0 || c.srcX + c.width > src.width || c.srcY + c.height > src.height) return;
  // The clip's edges are whole pixels; the box, the clip and the surface meet.
  const int x0 = std::max({c.dstX, static_cast<int>(clip.x0), 0});
  const int y0 = std::max({c.dstY, static_cast<int>(clip.y0), 0});
  const int x1 = std::min({c.dstX + c.width, static_cast<int>(clip.x1), dst.width});
  const int y1 = std::min({c.dstY + c.height, static_cast<int>(clip.y1), dst.height});
  // Past this point every row has at least one pixel.
  if (x1 <= x0 || y1 <= y0) return;
  switch (rowBlendFor(c.blend, c.tint)) {
    case RowBlend::Replace: return copyRows<RowBlend::Replace>(dst, src, c, x0, y0, x1, y1);
    case RowBlend::Plain: return copyRows<RowBlend::Plain>(dst, src, c, x0, y0, x1, y1);
    case RowBlend::Tinted: return copyRows<RowBlend::Tinted>(dst, src, c, x0, y0, x1, y1);
    case RowBlend::Added: return copyRows<RowBlend::Added>(dst, src, c, x0, y0, x1, y1);
  }
}

}  // namespace orv::engine
