#pragma once
// AES-256-GCM sealing of small records. A sealed box is the 12-byte nonce, the
// ciphertext and the 16-byte tag; opening checks the tag, so any change to the
// box (or to the associated data) makes it fail.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {

using AesKey = std::array<unsigned char, 32>;

inline constexpr size_t kGcmNonceBytes = 12;
inline constexpr size_t kGcmTagBytes = 16;

// A fresh random nonce per call. Nothing when the cipher or generator fails.
std::optional<std::string> aesGcmSeal(const AesKey& key, std::string_view plain, std::string_view associated);
// Nothing when the box is malformed, tampered with or sealed with another key.
std::optional<std::string> aesGcmOpen(const AesKey& key, std::string_view box, std::string_view associated);

}  // namespace orv::platform
