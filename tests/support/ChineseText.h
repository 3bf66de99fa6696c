#pragma once
// Whether a text holds Chinese letters or punctuation (U+3000 to U+9FFF and
// the full-width forms), read from the UTF-8 lead bytes, written apart from
// the client's and the world's own checks so that a fault cannot hide in
// both.
#include <string>

namespace orv::test {

inline bool hasChineseText(const std::string& s) {
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]), n = static_cast<unsigned char>(s[i + 1]);
    if ((b >= 0xE3 && b <= 0xE9) || (b == 0xEF && (n == 0xBC || n == 0xBD))) return true;
  }
  return false;
}

}  // namespace orv::test
