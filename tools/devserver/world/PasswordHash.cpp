/*
 * Makes and checks salted password digests held as one text of four fields joined by "$".
 * hashPassword() writes the scheme, the round count, the salt and the digest. passwordMatches()
 * splits them again and repeats the derivation with the stored salt and count. fingerprint()
 * stands apart as a plain unsalted hash, so equal texts give equal results.
 */
#include "world/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <vector>

#include "platform/SecureRandom.h"

namespace orv::devserver {
namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
// Enough to make a stolen state folder slow to guess from, cheap enough
// for the logins of a load test (a few milliseconds).
constexpr int kRounds = 20000;
// Bounds the count read back from a stored digest, so a damaged one is refused before it costs any
// hashing.
constexpr int kMostRounds = 10'000'000;
constexpr std::size_t kSaltBytes = 16, kDigestBytes = 32;

std::optional<std::string> digestOf(const std::string& password, const std::string& salt, int rounds) {
  std::string out(kDigestBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), rounds,
                        EVP_sha256(), static_cast<int>(out.size()), reinterpret_cast<unsigned char*>(out.data())) != 1)
    return std::nullopt;
  return out;
}

std::optional<std::string> fromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // The end is checked because from_chars stops quietly at a bad character: "4g" would otherwise
    // read as 4.
    if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
    out.push_back(static_cast<char>(value));
  }
  return out;
}

// Empty parts are kept, so "a$$b" gives three parts and an empty text gives one; the check for
// four fields relies on it.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == sep) parts.emplace_back();
    else parts.back().push_back(c);
  }
  return parts;
}

}  // namespace

std::optional<std::string> hashPassword(const std::string& password) {
  auto salt = platform::secureRandomBytes(kSaltBytes);
  if (!salt) return std::nullopt;
  auto digest = digestOf(password, *salt, kRounds);
  if (!digest) return std::nullopt;
  return std::string(kScheme) + "$" + std::to_string(kRounds) + "$" + platform::toHex(*salt) + "$" +
         platform::toHex(*digest);
}

bool passwordMatches(const std::string& digest, const std::string& password) {
  const auto parts = split(digest, '$');
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  int rounds = 0;
  auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), rounds);
  if (ec != std::errc() || end != parts[1].data() + parts[1].size() || rounds < 1 || rounds > kMostRounds)
    return false;
  auto salt = fromHex(parts[2]);
  auto want = fromHex(parts[3]);
  // The comparison below reads kDigestBytes from both sides, so a shorter stored digest must be
  // turned away first.
  if (!salt || !want || want->size() != kDigestBytes) return false;
  // Uses the stored count, not kRounds, so digests made with another count still match.
  auto got = digestOf(password, *salt, rounds);
  return got && CRYPTO_memcmp(got->data(), want->data(), kDigestBytes) == 0;
}

std::string fingerprint(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  return platform::toHex(std::string_view(reinterpret_cast<const char*>(digest), size));
}

}  // namespace orv::devserver
