/*
 * Encrypts and authenticates strings through OpenSSL's EVP interface. Sealing draws a nonce,
 * encrypts behind it and appends the tag; opening cuts the box at the same places and returns the
 * text only after the tag check. The OpenSSL steps are chained through `ok`, so the first failure
 * stops the rest and yields nothing.
 */
#include "platform/AesGcm.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>

#include "platform/SecureRandom.h"

namespace orv::platform {
namespace {

// Frees the context on every return path. Copying is disabled because two owners would free it
// twice.
struct CipherContext {
  CipherContext() : ctx(EVP_CIPHER_CTX_new()) {}
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
  CipherContext(const CipherContext&) = delete;
  CipherContext& operator=(const CipherContext&) = delete;
  EVP_CIPHER_CTX* ctx;
};

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// EVP takes lengths as int, so larger sizes are refused before the casts below.
bool fitsInt(size_t n) { return n <= static_cast<size_t>(INT_MAX) - 64; }

}  // namespace

std::optional<std::string> aesGcmSeal(const AesKey& key, std::string_view plain, std::string_view associated) {
  if (!fitsInt(plain.size()) || !fitsInt(associated.size())) return std::nullopt;
  auto nonce = secureRandomBytes(kGcmNonceBytes);
  if (!nonce) return std::nullopt;
  CipherContext c;
  if (!c.ctx) return std::nullopt;
  std::string box = *nonce;
  // A text of 100 bytes makes a box of 12 + 100 + 16 = 128.
  box.resize(kGcmNonceBytes + plain.size() + kGcmTagBytes);
  int len = 0;
  unsigned char* out = bytes(box) + kGcmNonceBytes;
  // The order matters: the nonce length is set before the nonce, and associated data, passed with
  // a null output, goes in before the text.
  bool ok = EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kGcmNonceBytes, nullptr) == 1 &&
            EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key.data(), bytes(*nonce)) == 1 &&
            EVP_EncryptUpdate(c.ctx, nullptr, &len, bytes(associated), static_cast<int>(associated.size())) == 1 &&
            EVP_EncryptUpdate(c.ctx, out, &len, bytes(plain), static_cast<int>(plain.size())) == 1;
  int total = len;
  ok = ok && EVP_EncryptFinal_ex(c.ctx, out + total, &len) == 1;
  total += len;
  // The tag can be read only after the final step.
  ok = ok && static_cast<size_t>(total) == plain.size() &&
       EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kGcmTagBytes, out + total) == 1;
  if (!ok) {
    OPENSSL_cleanse(box.data(), box.size());
    return std::nullopt;
  }
  return box;
}

std::optional<std::string> aesGcmOpen(const AesKey& key, std::string_view box, std::string_view associated) {
  // The smallest box is 28 bytes, which holds an empty text. Checking this first keeps the
  // subtractions below from wrapping.
  if (box.size() < kGcmNonceBytes + kGcmTagBytes || !fitsInt(box.size()) || !fitsInt(associated.size()))
    return std::nullopt;
  std::string_view nonce = box.substr(0, kGcmNonceBytes);
  std::string_view cipher = box.substr(kGcmNonceBytes, box.size() - kGcmNonceBytes - kGcmTagBytes);
  // Copied because the control call takes a non-const pointer.
  std::string tag(box.substr(box.size() - kGcmTagBytes));
  CipherContext c;
  if (!c.ctx) return std::nullopt;
  std::string plain(cipher.size(), '\0');
  int len = 0;
  bool ok = EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kGcmNonceBytes, nullptr) == 1 &&
            EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key.data(), bytes(nonce)) == 1 &&
            EVP_DecryptUpdate(c.ctx, nullptr, &len, bytes(associated), static_cast<int>(associated.size())) == 1 &&
            EVP_DecryptUpdate(c.ctx, bytes(plain), &len, bytes(cipher), static_cast<int>(cipher.size())) == 1;
  int total = len;
  // The final step compares the tag; until it succeeds `plain` is unverified and must not leave
  // this function.
  ok = ok && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kGcmTagBytes, tag.data()) == 1 &&
       EVP_DecryptFinal_ex(c.ctx, bytes(plain) + total, &len) == 1;
  if (!ok) {
    // Wipes the decrypted but unverified bytes before the memory is released.
    OPENSSL_cleanse(plain.data(), plain.size());
    return std::nullopt;
  }
  return plain;
}

}  // namespace orv::platform
