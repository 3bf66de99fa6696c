/*
 * Computes MD5 through OpenSSL's EVP interface, either over bytes in memory or over a file read in
 * 64 KiB pieces. Both paths initialise a DigestContext, feed it and end in finish(), which gives
 * lower-case hex. They report failure differently: md5Hex returns an empty string, md5HexOfFile
 * returns nothing.
 */
#include "platform/Md5.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

#include "base/Log.h"
#include "platform/SecureRandom.h"

namespace orv::platform {
namespace {

// Owns the OpenSSL context so that every early return frees it. Copying is deleted because two
// owners would free the same context twice.
struct DigestContext {
  DigestContext() : ctx(EVP_MD_CTX_new()) {}
  ~DigestContext() { EVP_MD_CTX_free(ctx); }
  DigestContext(const DigestContext&) = delete;
  DigestContext& operator=(const DigestContext&) = delete;
  EVP_MD_CTX* ctx;
};

std::optional<std::string> finish(EVP_MD_CTX* ctx) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx, digest, &len) != 1) return std::nullopt;
  return toHex(std::string_view(reinterpret_cast<const char*>(digest), len));
}

}  // namespace

std::string md5Hex(std::string_view bytes) {
  DigestContext d;
  if (!d.ctx || EVP_DigestInit_ex(d.ctx, EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(d.ctx, bytes.data(), bytes.size()) != 1) {
    logError("md5: digest unavailable");
    return {};
  }
  auto hex = finish(d.ctx);
  if (!hex) logError("md5: digest unavailable");
  return hex.value_or(std::string());
}

std::optional<std::string> md5HexOfFile(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  DigestContext d;
  if (!d.ctx || EVP_DigestInit_ex(d.ctx, EVP_md5(), nullptr) != 1) {
    logError("md5: digest unavailable");
    return std::nullopt;
  }
  char buf[64 * 1024];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0)
    if (EVP_DigestUpdate(d.ctx, buf, n) != 1) return std::nullopt;
  // fread returns 0 both at the end of the file and on an error; without this check a partly read
  // file would yield a plausible digest.
  if (std::ferror(f.get())) {
    logError("md5: read failed for %s", path.c_str());
    return std::nullopt;
  }
  return finish(d.ctx);
}

bool md5Equal(std::string_view a, std::string_view b) {
  // Two empty texts do not count as equal, so the empty result of a failed md5Hex matches nothing.
  if (a.size() != b.size() || a.empty()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace orv::platform
