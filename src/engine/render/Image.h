#pragma once
// Decoded pixels in memory: RGBA, 8 bits per channel, rows top to bottom.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

struct SDL_Surface;

namespace orv::engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h, Color4B fill = {0, 0, 0, 0});
  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at (x, y) counted from the top left; nothing outside the image.
  std::optional<Color4B> pixel(int x, int y) const;
  void setPixel(int x, int y, Color4B c);
};

// Draws `src` over `dst` at (x, y) (pixels from the top left) with
// source-over blending; what falls outside `dst` is dropped.
void blendOver(Image& dst, const Image& src, int x, int y);

// Copies an SDL surface of any format into an image and frees the surface;
// nothing when there is no surface or it cannot be converted.
std::optional<Image> imageFromSurface(SDL_Surface* surface);

// Decodes a PNG or JPEG file from bytes; nothing (with a log line) when it is
// neither or its header claims a size beyond the limits of ImageHeader.h.
std::optional<Image> decodeImage(const std::string& bytes);
// Encodes as PNG; false on failure.
bool writePng(const Image& img, const std::string& path);

}  // namespace orv::engine
