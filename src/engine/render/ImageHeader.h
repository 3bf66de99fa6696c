#pragma once
// What a picture file claims about itself, read from its header without
// decoding it. Pictures reach the client from outside (updates land in the
// writable folder, which is searched first), so their size is checked before
// a decoder allocates whatever the header asks for.
#include <cstdint>
#include <optional>
#include <string_view>

namespace orv::engine {

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
  ImageFormat format = ImageFormat::Png;
  int64_t width = 0;
  int64_t height = 0;
};

// Largest picture the client decodes: no side above 4096 pixels and no more
// than 4096 x 2048 pixels in all (32 MiB once decoded), above any atlas or
// background the game ships.
inline constexpr int64_t kMaxImageSide = 4096;
inline constexpr int64_t kMaxImagePixels = int64_t{4096} * 2048;
// Largest picture file: well above what a picture within the pixel bound
// compresses to.
inline constexpr size_t kMaxImageFileBytes = size_t{64} << 20;

// The format and size of a PNG or JPEG file; nothing for any other format, a
// damaged header or a size of 0.
std::optional<ImageHeader> readImageHeader(std::string_view bytes);

// Whether a picture of this size may be decoded.
bool withinImageLimits(const ImageHeader& h);

}  // namespace orv::engine
