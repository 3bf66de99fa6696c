#pragma once
// The user centre keeps no password in clear: an account it writes to the
// state holds a salted PBKDF2-HMAC-SHA256 digest ("pbkdf2-sha256$<rounds>$<salt
// hex>$<digest hex>"), checked in constant time.
#include <optional>
#include <string>

namespace orv::devserver {

// The digest of a password with a fresh salt; nothing when the system's
// random source or the digest fails.
std::optional<std::string> hashPassword(const std::string& password);
// Whether the password is the one `digest` was made from (false for a
// digest that does not read).
bool passwordMatches(const std::string& digest, const std::string& password);
// The SHA-256 of a text in lower-case hex: what the state keeps of a
// channel's proof, which names the account without being kept itself.
std::string fingerprint(const std::string& text);

}  // namespace orv::devserver
