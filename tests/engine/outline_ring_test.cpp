#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/OutlineRing.h"

namespace orv::engine {
namespace {

// Two "glyphs" of one pixel each, 9 pixels apart: the ring around each stays
// centred on its glyph (no drift along the line) and reaches exactly the radius.
TEST(OutlineRing, RingsSitAroundTheirGlyphsAtTheBodysAdvance) {
  Image body(20, 5);
  const int glyphX[] = {3, 12};
  for (int gx : glyphX) body.setPixel(gx, 2, {255, 255, 255, 255});
  const int radius = 2;
  Image ring = outlineRing(body, radius, {10, 20, 30, 255});
  ASSERT_EQ(ring.width, body.width + 2 * radius);
  ASSERT_EQ(ring.height, body.height + 2 * radius);
  for (int y = 0; y < ring.height; ++y)
    for (int x = 0; x < ring.width; ++x) {
      bool near = false;
      for (int gx : glyphX) {
        int dx = x - radius - gx, dy = y - radius - 2;
        near = near || dx * dx + dy * dy <= radius * radius;
      }
      EXPECT_EQ(ring.pixel(x, y)->a, near ? 255 : 0) << x << "," << y;
      EXPECT_EQ(ring.pixel(x, y)->r, 10);
    }
}

TEST(OutlineRing, PartialCoverageAndColourAlphaCarryOver) {
  Image body(3, 3);
  body.setPixel(1, 1, {255, 255, 255, 128});
  Image ring = outlineRing(body, 1, {0, 0, 0, 128});
  EXPECT_EQ(ring.pixel(2, 2)->a, 128 * 128 / 255);
  EXPECT_EQ(ring.pixel(0, 0)->a, 0);
  EXPECT_TRUE(outlineRing(Image{}, 2, {}).empty());
}

}  // namespace
}  // namespace orv::engine
