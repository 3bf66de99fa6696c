/*
 * Draws bytes from OpenSSL's generator and turns bytes into hex text, so secureRandomHex(16) gives
 * 32 characters.
 */
#include "platform/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>

#include "base/Log.h"

namespace orv::platform {

std::optional<std::string> secureRandomBytes(size_t count) {
  std::string out(count, '\0');
  if (count == 0) return out;
  // RAND_bytes takes an int length, so a larger count is refused before the cast could change it.
  if (count > static_cast<size_t>(INT_MAX) ||
      RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
    logError("secure random: the system generator failed");
    return std::nullopt;
  }
  return out;
}

std::string toHex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned bytes keep the shift within 0 to 15: 0xab gives indexes 10 and 11, hence "ab".
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 0x0f]);
  }
  return out;
}

std::optional<std::string> secureRandomHex(size_t count) {
  auto bytes = secureRandomBytes(count);
  if (!bytes) return std::nullopt;
  return toHex(*bytes);
}

}  // namespace orv::platform
