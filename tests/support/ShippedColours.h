#pragma once
// What a shipped picture reads as on a drawn frame. The pictures are drawn
// with gradients, rims and shine, so a frame's pixel is told by the picture
// whose mean colour it is nearest to, among the ones that could be there.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/render/Image.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::test {

// The mean colour of the opaque pixels (alpha over 200) of a picture under
// res/; {} when the file does not load.
inline engine::Color4B meanColourOf(const std::string& resPath) {
  auto bytes = fs::readFile(std::string(orv::test::sourceRoot()) + "/" + resPath);
  auto img = bytes ? engine::decodeImage(*bytes) : std::nullopt;
  if (!img) return {};
  uint64_t r = 0, g = 0, b = 0, n = 0;
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) {
      auto p = img->pixel(x, y);
      if (!p || p->a <= 200) continue;
      r += p->r, g += p->g, b += p->b, ++n;
    }
  if (n == 0) return {};
  return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 255};
}

inline int colourDistance(engine::Color4B a, engine::Color4B b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// Whether `got` is nearer to `want` than to every one of `others`.
inline bool nearestTo(engine::Color4B got, engine::Color4B want, std::initializer_list<engine::Color4B> others) {
  const int d = colourDistance(got, want);
  for (const auto& o : others)
    if (colourDistance(got, o) <= d) return false;
  return true;
}

}  // namespace orv::test
