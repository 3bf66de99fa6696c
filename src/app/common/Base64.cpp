/*
 * Converts between bytes and base64 text in groups of three bytes and four symbols, with a flag
 * choosing the alphabet. Decoding looks symbols up in reverse maps built at compile time from the
 * same strings encoding writes with, so the two directions cannot drift apart. Decoding is all or
 * nothing: a fault in a late group discards the bytes already gathered.
 */
#include "app/common/Base64.h"

#include <array>
#include <cstdint>

#include "base/Log.h"

namespace orv::app::WmBase64 {
namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kForm[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789#/";

using DecodeMap = std::array<int8_t, 256>;

constexpr DecodeMap makeMap(const char* alphabet) {
  DecodeMap m{};
  // Zero is a real value (that of "A"), so -1 marks the bytes outside the alphabet.
  for (auto& v : m) v = -1;
  for (int i = 0; i < 64; ++i) m[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
  return m;
}

constexpr DecodeMap kStandardMap = makeMap(kStandard);
constexpr DecodeMap kFormMap = makeMap(kForm);

}  // namespace

std::string encode(std::string_view bytes, bool form) {
  const char* a = form ? kForm : kStandard;
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Going through uint8_t keeps a byte of 0x80 or more from sign-extending over its neighbours.
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
    out += a[n >> 18 & 63];
    out += a[n >> 12 & 63];
    out += a[n >> 6 & 63];
    out += a[n & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest == 1) {
    // Eight bits are padded with four zeros to fill two symbols: 0x41 becomes 0x410, whose halves
    // are 16 and 16, giving "QQ==".
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 4;
    out += a[n >> 6 & 63];
    out += a[n & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 10 | uint32_t(uint8_t(bytes[i + 1])) << 2;
    out += a[n >> 12 & 63];
    out += a[n >> 6 & 63];
    out += a[n & 63];
    out += '=';
  }
  return out;
}

std::optional<std::string> decode(std::string_view text, bool form) {
  const char* which = form ? "form" : "standard";
  if (text.size() % 4 != 0) {
    logError("base64 (%s): length %zu is not a multiple of 4; nothing decoded", which, text.size());
    return std::nullopt;
  }
  // This must precede the padding count, whose index would wrap around on an empty text.
  if (text.empty()) return std::string();
  // At most two are counted; a third "=" stays among the symbols and is refused below.
  size_t pad = 0;
  while (pad < 2 && text[text.size() - 1 - pad] == '=') ++pad;
  const DecodeMap& map = form ? kFormMap : kStandardMap;
  const size_t symbols = text.size() - pad;
  uint32_t values[4];
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t g = 0; g < text.size(); g += 4) {
    for (size_t k = 0; k < 4; ++k) {
      size_t pos = g + k;
      if (pos >= symbols) {
        values[k] = 0;
        continue;
      }
      int v = map[static_cast<unsigned char>(text[pos])];
      if (v < 0) {
        if (text[pos] == '=')
          logError("base64 (%s): padding at %zu before the end; nothing decoded", which, pos);
        else
          logError("base64 (%s): symbol at %zu is outside the alphabet; nothing decoded", which, pos);
        return std::nullopt;
      }
      values[k] = uint32_t(v);
    }
    // Only the last group can be short: "QQ==" has pad 2 and carries one byte.
    size_t carried = g + 4 < text.size() ? 3 : 3 - pad;
    // The bits below the last whole byte of a padded group must be zero: an
    // encoder never sets them, so "QR==" is no second spelling of "QQ==".
    const uint32_t spare = carried == 1 ? values[1] & 0xF : carried == 2 ? values[2] & 0x3 : 0;
    if (spare != 0) {
      logError("base64 (%s): the last group at %zu has bits set past its last byte; nothing decoded", which, g);
      return std::nullopt;
    }
    uint32_t n = values[0] << 18 | values[1] << 12 | values[2] << 6 | values[3];
    out += char(n >> 16 & 0xFF);
    if (carried > 1) out += char(n >> 8 & 0xFF);
    if (carried > 2) out += char(n & 0xFF);
  }
  return out;
}

}  // namespace orv::app::WmBase64
