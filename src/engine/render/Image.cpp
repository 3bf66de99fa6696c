/*
 * Creates, decodes, saves and blends RGBA images held in plain memory. decodeImage checks the file
 * size and header before SDL_image sees the bytes, then passes the surface to imageFromSurface,
 * which converts it to the one pixel layout the other functions index. That layout is tightly
 * packed, four bytes per pixel with no row padding. Pixel access is bounds-checked, and blendOver
 * relies on this for its clipping.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/render/ImageHeader.h"

namespace orv::engine {

// Widening w before multiplying keeps the byte count out of int arithmetic.
Image::Image(int w, int h, Color4B fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = fill.r;
    rgba[i + 1] = fill.g;
    rgba[i + 2] = fill.b;
    rgba[i + 3] = fill.a;
  }
}

std::optional<Color4B> Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return Color4B{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::setPixel(int x, int y, Color4B c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  rgba[i] = c.r;
  rgba[i + 1] = c.g;
  rgba[i + 2] = c.b;
  rgba[i + 3] = c.a;
}

std::optional<Image> decodeImage(const std::string& bytes) {
  if (bytes.empty()) return std::nullopt;
  // This bound also keeps the later cast of the size to int in range.
  if (bytes.size() > kMaxImageFileBytes) {
    logError("picture refused: the file has %zu bytes, more than the %zu a picture may have", bytes.size(),
             kMaxImageFileBytes);
    return std::nullopt;
  }
  // The size is checked before any decoder sees the file: decoders allocate
  // whatever the header claims.
  auto header = readImageHeader(bytes);
  if (!header) {
    logError("picture refused: not a PNG or JPEG file with a readable header");
    return std::nullopt;
  }
  if (!withinImageLimits(*header)) {
    logError("picture refused: it claims %lld x %lld pixels, more than %lld on a side or %lld in all",
             static_cast<long long>(header->width), static_cast<long long>(header->height),
             static_cast<long long>(kMaxImageSide), static_cast<long long>(kMaxImagePixels));
    return std::nullopt;
  }
  ensureSdlLibraries();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  // The decoder of the format the header named, and no other.
  SDL_Surface* s = header->format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  // These loaders leave the stream open, so it is closed here whether or not decoding worked.
  SDL_RWclose(rw);
  // The limits were checked against the header's size, so a surface of another size has not passed
  // them.
  if (s && (s->w != header->width || s->h != header->height)) {
    logError("picture refused: it decoded to %d x %d pixels, not the size its header gave", s->w, s->h);
    SDL_FreeSurface(s);
    return std::nullopt;
  }
  // A failed decode arrives as null and comes back as no image.
  return imageFromSurface(s);
}

std::optional<Image> imageFromSurface(SDL_Surface* s) {
  if (!s) return std::nullopt;
  // RGBA32 means the bytes R, G, B, A in memory order on any machine, matching Image::rgba.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  // The source is freed before the result is tested, so the caller loses it on failure too.
  SDL_FreeSurface(s);
  if (!conv) return std::nullopt;
  Image img;
  img.width = conv->w;
  img.height = conv->h;
  img.rgba.resize(static_cast<size_t>(conv->w) * conv->h * 4);
  SDL_LockSurface(conv);
  // Copied row by row because a surface's pitch may be larger than width * 4.
  for (int y = 0; y < conv->h; ++y)
    std::memcpy(img.rgba.data() + static_cast<size_t>(y) * conv->w * 4,
                static_cast<uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch,
                static_cast<size_t>(conv->w) * 4);
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return img;
}

bool writePng(const Image& img, const std::string& path) {
  if (img.empty()) return false;
  // The surface borrows the image's pixels instead of copying them, so freeing it leaves the image
  // intact. Saving only reads them, which is why the const_cast is acceptable.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width,
                                                      img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return rc == 0;
}

void blendOver(Image& dst, const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx) {
      auto s = src.pixel(sx, sy);
      auto d = dst.pixel(x + sx, y + sy);
      // Points outside dst give no pixel and are skipped, so x and y may be negative.
      if (!s || !d || s->a == 0) continue;
      double a = s->a / 255.0, da = d->a / 255.0;
      double oa = a + da * (1 - a);
      auto mix = [&](uint8_t sc, uint8_t dc) {
        // Colours are not premultiplied, hence the division by oa. Red 200 at alpha 128 over
        // opaque red 100 gives about 100.4 + 49.8, stored as 150; over a fully transparent pixel
        // the source colour comes through unchanged.
        return static_cast<uint8_t>(oa > 0 ? std::lround((sc * a + dc * da * (1 - a)) / oa) : 0);
      };
      dst.setPixel(x + sx, y + sy,
                   {mix(s->r, d->r), mix(s->g, d->g), mix(s->b, d->b), static_cast<uint8_t>(std::lround(oa * 255))});
    }
}

}  // namespace orv::engine
