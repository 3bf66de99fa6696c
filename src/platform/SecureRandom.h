#pragma once
// Unpredictable bytes from the operating system's generator (through OpenSSL).
// Keys, nonces and device ids must not come from the game's seedable sequence,
// which is deliberately reproducible.
#include <cstddef>
#include <optional>
#include <string>

namespace orv::platform {

// `count` random bytes, or nothing when the generator fails.
std::optional<std::string> secureRandomBytes(size_t count);

// Lower-case hex text of `count` random bytes (2 * count characters).
std::optional<std::string> secureRandomHex(size_t count);

// Lower-case hex text of arbitrary bytes.
std::string toHex(std::string_view bytes);

}  // namespace orv::platform
