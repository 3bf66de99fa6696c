#include "engine/render/ImageHeader.h"

namespace orv::engine {
namespace {

uint32_t be32(std::string_view b, size_t at) {
  return uint32_t{static_cast<uint8_t>(b[at])} << 24 | uint32_t{static_cast<uint8_t>(b[at + 1])} << 16 |
         uint32_t{static_cast<uint8_t>(b[at + 2])} << 8 | uint32_t{static_cast<uint8_t>(b[at + 3])};
}

uint32_t be16(std::string_view b, size_t at) {
  return uint32_t{static_cast<uint8_t>(b[at])} << 8 | uint32_t{static_cast<uint8_t>(b[at + 1])};
}

// The PNG signature, then the IHDR chunk, which must come first: length 13,
// "IHDR", width, height.
std::optional<ImageHeader> pngHeader(std::string_view b) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (b.size() < 24 || b.substr(0, 8) != kSignature) return std::nullopt;
  if (be32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return std::nullopt;
  uint32_t w = be32(b, 16), h = be32(b, 20);
  // The format caps both at 2^31 - 1.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
  return ImageHeader{ImageFormat::Png, w, h};
}

bool isStartOfFrame(uint8_t marker) {
  // C0 to CF carry a frame's size, except C4 (Huffman tables), C8 (reserved)
  // and CC (arithmetic coding conditions).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the JPEG markers up to the first start of frame, as the decoder does.
std::optional<ImageHeader> jpegHeader(std::string_view b) {
  if (b.size() < 4 || static_cast<uint8_t>(b[0]) != 0xFF || static_cast<uint8_t>(b[1]) != 0xD8) return std::nullopt;
  size_t i = 2;
  while (i < b.size()) {
    if (static_cast<uint8_t>(b[i]) != 0xFF) return std::nullopt;  // not a marker: damaged
    while (i < b.size() && static_cast<uint8_t>(b[i]) == 0xFF) ++i;  // fill bytes
    if (i >= b.size()) return std::nullopt;
    uint8_t marker = static_cast<uint8_t>(b[i++]);
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the data
    if (i + 2 > b.size()) return std::nullopt;
    size_t length = be16(b, i);
    if (length < 2 || i + length > b.size()) return std::nullopt;
    if (isStartOfFrame(marker)) {
      if (length < 7) return std::nullopt;
      uint32_t h = be16(b, i + 3), w = be16(b, i + 5);  // after the length and the sample precision
      if (w == 0 || h == 0) return std::nullopt;        // a height given later (DNL) is not taken
      return ImageHeader{ImageFormat::Jpeg, w, h};
    }
    i += length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(std::string_view bytes) {
  if (auto h = pngHeader(bytes)) return h;
  return jpegHeader(bytes);
}

bool withinImageLimits(const ImageHeader& h) {
  return h.width > 0 && h.height > 0 && h.width <= kMaxImageSide && h.height <= kMaxImageSide &&
         h.width * h.height <= kMaxImagePixels;
}

}  // namespace orv::engine
