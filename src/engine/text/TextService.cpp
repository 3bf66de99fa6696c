/*
 * Reads UTF-8 one code point at a time and sums a fixed width for each, so a line can be measured
 * without a font.
 */
#include "engine/text/TextService.h"

namespace orv::engine {

char32_t nextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  // A bad lead byte or a sequence cut off by the end consumes one byte, so the measuring loop
  // still advances.
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    unsigned char cc = byte(i + k);
    if ((cc >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += len;
  return cp;
}

float FixedMetricsTextService::measureWidth(std::string_view text, const std::string&, float size) {
  float w = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = nextCodePoint(text, i);
    w += cp < 0x80 ? size / 2 : size;
  }
  return w;
}

}  // namespace orv::engine
