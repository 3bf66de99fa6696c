/*
 * Checks the geometry that prepares quads and triangles for software drawing. The first test feeds
 * four corners to uprightQuad and expects either a whole-pixel box with mirror flags or nothing.
 * The others follow a triangle through the cutting path: cutDepth says how many levels of cutting
 * it needs, and cutForSoftwareRaster takes that depth and a view box and fills a vector with the
 * pieces, three vertices to a piece. Depth zero means no cutting is needed, which is not the same
 * as having no depth at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/backend/sdl/PixelQuad.h"

namespace orv::engine {
namespace {

// The corner order carries the mirroring. With y growing downward, the unmirrored order is bottom
// left, bottom right, top right, top left, so flipX shows as the first corner lying right of the
// second, and flipY as the first two corners lying above the last two.
TEST(PixelQuadTest, UprightQuadsAreFoundWithTheirMirroring) {
  struct Case {
    const char* name;
    PixelCorners c;
    bool upright;
    PixelBox box;
    bool flipX, flipY;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Edges round to the nearest whole pixel, halves upward: 10.4 gives 10, 30.5 gives 31, 19.5
  // gives 20 and 50.6 gives 51. The far edge is exclusive, so 10.1 and 10.3 both give 10 and leave
  // a box without width.
  const Case cases[] = {
      {"as is", {{10, 50}, {30, 50}, {30, 20}, {10, 20}}, true, {10, 20, 30, 50}, false, false},
      {"mirrored left to right", {{30, 50}, {10, 50}, {10, 20}, {30, 20}}, true, {10, 20, 30, 50}, true, false},
      {"mirrored top to bottom", {{10, 20}, {30, 20}, {30, 50}, {10, 50}}, true, {10, 20, 30, 50}, false, true},
      {"half a turn", {{30, 20}, {10, 20}, {10, 50}, {30, 50}}, true, {10, 20, 30, 50}, true, true},
      {"edges between pixels snap to the centres they cover",
       {{10.4f, 50.6f}, {30.5f, 50.6f}, {30.5f, 19.5f}, {10.4f, 19.5f}}, true, {10, 20, 31, 51}, false, false},
      {"float noise of an unturned transform", {{10, 50}, {30, 50.0001f}, {30.0001f, 20}, {10, 20}}, true,
       {10, 20, 30, 50}, false, false},
      {"thinner than a pixel: upright and empty", {{10.1f, 50}, {10.3f, 50}, {10.3f, 20}, {10.1f, 20}}, true,
       {10, 20, 10, 50}, false, false},
      {"a quarter turn", {{10, 20}, {10, 40}, {40, 40}, {40, 20}}, false, {}, false, false},
      {"skewed", {{10, 50}, {30, 50}, {35, 20}, {15, 20}}, false, {}, false, false},
      {"turned a little", {{10, 50}, {30, 49.5f}, {30.5f, 19.5f}, {10.5f, 20}}, false, {}, false, false},
      {"not a number", {{nan, 50}, {30, 50}, {30, 20}, {nan, 20}}, false, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto u = uprightQuad(c.c);
    ASSERT_EQ(u.has_value(), c.upright);
    // A rejected quad has no box to compare; the empty braces in those cases only fill the fields.
    if (!u) continue;
    EXPECT_EQ(u->box.x0, c.box.x0);
    EXPECT_EQ(u->box.y0, c.box.y0);
    EXPECT_EQ(u->box.x1, c.box.x1);
    EXPECT_EQ(u->box.y1, c.box.y1);
    // Emptiness is worked out from the expected box, which keeps "upright but empty" apart from
    // "not upright": the thin quad has a value, yet its box runs from 10 to 10.
    EXPECT_EQ(u->box.empty(), !(c.box.x1 > c.box.x0 && c.box.y1 > c.box.y0));
    EXPECT_EQ(u->flipX, c.flipX);
    EXPECT_EQ(u->flipY, c.flipY);
  }
}

// Half the absolute cross product of two edges, so the winding does not matter: (0, 0), (4, 0),
// (0, 3) gives 6. Coordinates widen to double before the subtraction, otherwise float rounding
// would eat into the tight tolerance of the sum built from these areas.
double area(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
  const Vec2 p = a.position, q = b.position, r = c.position;
  return std::fabs((double{q.x} - p.x) * (double{r.y} - p.y) - (double{q.y} - p.y) * (double{r.x} - p.x)) / 2;
}

TEST(PixelQuadTest, CutDepthGrowsWithSizeAndTexelsAndGivesUpOnAbsurdCorners) {
  struct Case {
    const char* name;
    RasterVertex a, b, c;
    std::optional<int> depth;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Two cases share the 1136 by 640 positions and differ only in texels: a span of 1136 by 640
  // texels needs depth 2, a span of 8 by 8 needs none. Position alone can still force cutting, as
  // the fill two million units wide shows.
  const Case cases[] = {
      {"an icon", {{0, 0}, {0, 0}}, {{48, 0}, {48, 0}}, {{48, 48}, {48, 48}}, 0},
      {"a screen-sized picture", {{0, 0}, {0, 0}}, {{1136, 0}, {1136, 0}}, {{1136, 640}, {1136, 640}}, 2},
      {"a small picture stretched over the screen", {{0, 0}, {0, 0}}, {{1136, 0}, {8, 0}}, {{1136, 640}, {8, 8}},
       0},
      {"a fill far wider than any screen", {{-1e6f, 0}, {}}, {{1e6f, 0}, {}}, {{0, 500}, {}}, 10},
      {"corners beyond any depth", {{-1e30f, 0}, {}}, {{1e30f, 0}, {}}, {{0, 500}, {}}, std::nullopt},
      {"an infinite corner", {{0, 0}, {}}, {{inf, 0}, {}}, {{0, 5}, {}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares optionals, so a refusal cannot pass for a depth of 0.
    EXPECT_EQ(cutDepth(c.a, c.b, c.c), c.depth);
  }
}

TEST(PixelQuadTest, PiecesTileTheVisiblePartAndKeepTheTexelMapping) {
  // A turned screen-sized picture, partly off the view.
  RasterVertex a{{-1500, -600}, {0, 0}}, b{{1000, 30}, {1136, 0}}, c{{940, 700}, {1136, 640}};
  PixelBox view{0, 0, 1136, 640};
  auto depth = cutDepth(a, b, c);
  ASSERT_TRUE(depth);
  std::vector<RasterVertex> all, visible;
  // The view box here is far larger than the triangle, so no piece is dropped and the full set
  // serves as the baseline for the culled one.
  cutForSoftwareRaster(a, b, c, *depth, PixelBox{-1e9f, -1e9f, 1e9f, 1e9f}, all);
  cutForSoftwareRaster(a, b, c, *depth, view, visible);
  ASSERT_EQ(all.size() % 3, 0u);
  ASSERT_EQ(all.size() / 3, size_t{1} << (2 * *depth));  // nothing dropped when all is in view
  double sum = 0;
  for (size_t i = 0; i < all.size(); i += 3) sum += area(all[i], all[i + 1], all[i + 2]);
  // A gap would lower the sum and an overlap would raise it. The whole triangle measures 856400,
  // so the tolerance is about 0.86 square pixels.
  EXPECT_NEAR(sum, area(a, b, c), area(a, b, c) * 1e-6);
  EXPECT_LT(visible.size(), all.size());

  // Each piece is small enough for the filler, reaches the view, and its
  // corners carry the texels the whole triangle maps them to.
  auto texelAt = [&](Vec2 p) {
    // Barycentric weights of p in the whole triangle, all divided by d, twice its signed area. At
    // p = a they come to wa = 1 and wb = 0, which returns a's own texel. The triangle must not be
    // degenerate, or d would be zero.
    double d = (double{b.position.y} - c.position.y) * (double{a.position.x} - c.position.x) +
               (double{c.position.x} - b.position.x) * (double{a.position.y} - c.position.y);
    double wa = ((double{b.position.y} - c.position.y) * (p.x - c.position.x) +
                 (double{c.position.x} - b.position.x) * (p.y - c.position.y)) / d;
    double wb = ((double{c.position.y} - a.position.y) * (p.x - c.position.x) +
                 (double{a.position.x} - c.position.x) * (p.y - c.position.y)) / d;
    double wc = 1 - wa - wb;
    return Vec2(static_cast<float>(wa * a.texel.x + wb * b.texel.x + wc * c.texel.x),
                static_cast<float>(wa * a.texel.y + wb * b.texel.y + wc * c.texel.y));
  };
  for (size_t i = 0; i < visible.size(); i += 3) {
    // Asking for the depth again proves the first answer was enough: no piece may need another
    // cut.
    EXPECT_EQ(cutDepth(visible[i], visible[i + 1], visible[i + 2]), 0);
    // boundsOf is given four points, so the third vertex is repeated, which leaves the bounds
    // unchanged.
    auto box = boundsOf({visible[i].position, visible[i + 1].position, visible[i + 2].position,
                         visible[i + 2].position});
    ASSERT_TRUE(box);
    // Only the bounding box has to meet the view; a slanted piece may pass here without covering a
    // visible pixel.
    EXPECT_FALSE(intersect(*box, view).empty());
    for (size_t k = i; k < i + 3; ++k) {
      Vec2 want = texelAt(visible[k].position);
      EXPECT_NEAR(visible[k].texel.x, want.x, 0.05);
      EXPECT_NEAR(visible[k].texel.y, want.y, 0.05);
    }
  }
}

TEST(PixelQuadTest, FarOffGeometryCostsNothing) {
  std::vector<RasterVertex> out;
  RasterVertex a{{5000, 5000}, {}}, b{{9000, 5000}, {}}, c{{9000, 9000}, {}};
  // At depth 3 the triangle could yield 4 x 4 x 4 = 64 pieces, but it lies wholly right of and
  // below the view, so none may come out.
  cutForSoftwareRaster(a, b, c, 3, PixelBox{0, 0, 1136, 640}, out);
  EXPECT_TRUE(out.empty());
  // A huge triangle with one corner in view: only the pieces near the view.
  RasterVertex d{{10, 10}, {}}, e{{3e9f, 10}, {}}, f{{10, 3e9f}, {}};
  auto depth = cutDepth(d, e, f);
  ASSERT_TRUE(depth);
  cutForSoftwareRaster(d, e, f, *depth, PixelBox{0, 0, 1136, 640}, out);
  EXPECT_FALSE(out.empty());
  // At most 16 pieces may remain. The two-million-wide fill above already has depth 10, or 1048576
  // pieces uncut by the view, so output has to follow the visible part and not the triangle's
  // size.
  EXPECT_LE(out.size(), 3u * 16);
}

}  // namespace
}  // namespace orv::engine
