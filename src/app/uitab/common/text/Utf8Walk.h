#pragma once
// The byte rules of the kit's own text walks: how many bytes a character
// takes by its first byte. Bytes that cannot start a character (127 to 191)
// count as a character of one byte.
#include <cstddef>

namespace orv::app {

constexpr size_t utf8LeadLength(unsigned char b) {
  if (b >= 240) return 4;
  if (b >= 224) return 3;
  if (b >= 192) return 2;
  return 1;
}

constexpr bool isAsciiAlnum(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

}  // namespace orv::app
