/*
 * Turns a hash into 16 fixed hex digits and back; reading takes either letter case and refuses any
 * other length before it touches the output.
 */
#include "app/battle/BattleHash.h"

#include <charconv>

namespace orv::app::battle {

std::string hashText(uint64_t h) {
  char buf[17];
  for (int i = 15; i >= 0; --i) {
    buf[i] = "0123456789abcdef"[h & 0xf];
    h >>= 4;
  }
  buf[16] = 0;
  return buf;
}

bool parseHashText(const std::string& text, uint64_t& out) {
  if (text.size() != 16) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), out, 16);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace orv::app::battle
