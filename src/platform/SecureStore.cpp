/*
 * Keeps a map of secrets in memory and mirrors it to one sealed file. The first put, get or erase
 * loads the key and the file through ensureLoaded(), and later calls work from memory. A change is
 * made on a copy of the map, which persist() serializes, seals and writes; the copy replaces the
 * live map only once the write has succeeded, so memory does not run ahead of the disk. Buffers
 * holding plain text are overwritten at several points before they are released.
 */
#include "platform/SecureStore.h"

#include <openssl/crypto.h>

#include <cstdint>

#include "base/Log.h"
#include "platform/FileSystem.h"
#include "platform/KeyFile.h"

namespace orv::platform {
namespace {

// Also the associated data of the seal, so a box cannot be replayed under
// another format version.
constexpr std::string_view kMagic = "ORVSS1\n";

// OPENSSL_cleanse is used because a plain memset on memory about to be freed may be optimised
// away.
void cleanse(std::string& s) {
  if (!s.empty()) OPENSSL_cleanse(s.data(), s.size());
}

// Four bytes, lowest first, whatever the machine's byte order: 300 is written as 2c 01 00 00.
void putLength(std::string& out, size_t n) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
}

std::string serialize(const std::map<std::string, std::string>& secrets) {
  std::string out;
  for (const auto& [name, value] : secrets) {
    putLength(out, name.size());
    out += name;
    putLength(out, value.size());
    out += value;
  }
  return out;
}

// Reads name and value pairs until the input ends exactly; a cut-off length or field rejects the
// whole set. If a name occurs twice, the later value wins.
std::optional<std::map<std::string, std::string>> deserialize(std::string_view in) {
  std::map<std::string, std::string> out;
  size_t pos = 0;
  auto field = [&](std::string& dst) {
    if (in.size() - pos < 4) return false;
    size_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<size_t>(static_cast<unsigned char>(in[pos + i])) << (8 * i);
    pos += 4;
    // Comparing with the bytes left, rather than testing pos + n, cannot overflow on a huge stored
    // length.
    if (in.size() - pos < n) return false;
    dst.assign(in.substr(pos, n));
    pos += n;
    return true;
  };
  while (pos < in.size()) {
    std::string name, value;
    if (!field(name) || !field(value)) return std::nullopt;
    out[std::move(name)] = std::move(value);
  }
  return out;
}

}  // namespace

SecureStore::SecureStore() = default;

SecureStore::SecureStore(std::string storePath, std::string keyPath)
    : storePath_(std::move(storePath)), keyPath_(std::move(keyPath)) {}

SecureStore::~SecureStore() { wipe(); }

void SecureStore::wipe() {
  for (auto& [name, value] : secrets_) cleanse(value);
  secrets_.clear();
  if (key_) OPENSSL_cleanse(key_->data(), key_->size());
  key_.reset();
}

// Does its work once; after a failure `loaded_` stays false, so the next call tries again.
// persist() relies on this having succeeded, since it dereferences `key_` unchecked.
bool SecureStore::ensureLoaded() {
  if (loaded_) return true;
  if (storePath_.empty()) storePath_ = fs::joinPath(fs::writableDir(), kStoreFileName);
  if (keyPath_.empty()) keyPath_ = fs::joinPath(fs::writableDir(), kKeyFileName);
  if (!key_) key_ = loadOrCreateKeyFile(keyPath_);
  if (!key_) {
    logError("secure store: no key, secrets unavailable");
    return false;
  }
  // No file yet is a normal first use and counts as an empty store.
  if (!fs::isFile(storePath_)) {
    loaded_ = true;
    return true;
  }
  auto file = fs::readFile(storePath_);
  if (!file) {
    // Not marked loaded: a later write must not replace a file we could not read.
    logError("secure store: cannot read %s", storePath_.c_str());
    return false;
  }
  std::optional<std::map<std::string, std::string>> secrets;
  // The prefix is checked first and cut off before opening. A wrong prefix, a failed open and a
  // malformed plain text all leave `secrets` empty and meet in the branch below.
  if (file->size() >= kMagic.size() && std::string_view(*file).substr(0, kMagic.size()) == kMagic) {
    auto plain = aesGcmOpen(*key_, std::string_view(*file).substr(kMagic.size()), kMagic);
    if (plain) {
      secrets = deserialize(*plain);
      cleanse(*plain);
    }
  }
  if (!secrets) {
    std::string bad = storePath_ + ".bad";
    logError("secure store: %s is damaged or was sealed with another key; starting empty, old file kept as %s",
             storePath_.c_str(), bad.c_str());
    if (!fs::writeFileAtomic(bad, *file)) logError("secure store: cannot keep a copy of %s", storePath_.c_str());
    secrets.emplace();
  }
  secrets_ = std::move(*secrets);
  loaded_ = true;
  return true;
}

bool SecureStore::persist(const std::map<std::string, std::string>& secrets) {
  std::string plain = serialize(secrets);
  auto box = aesGcmSeal(*key_, plain, kMagic);
  cleanse(plain);
  if (!box) {
    logError("secure store: encryption failed, %s not written", storePath_.c_str());
    return false;
  }
  bool ok = fs::writeFileAtomic(storePath_, std::string(kMagic) + *box);
  if (!ok) logError("secure store: cannot write %s", storePath_.c_str());
  return ok;
}

bool SecureStore::put(const std::string& name, const std::string& secret) {
  if (!ensureLoaded()) return false;
  auto next = secrets_;
  next[name] = secret;
  if (!persist(next)) {
    for (auto& [n, v] : next) cleanse(v);
    return false;
  }
  // The old values are overwritten before the move replaces them, including the one this call has
  // just superseded.
  for (auto& [n, v] : secrets_) cleanse(v);
  secrets_ = std::move(next);
  return true;
}

std::optional<std::string> SecureStore::get(const std::string& name) {
  if (!ensureLoaded()) return std::nullopt;
  auto it = secrets_.find(name);
  if (it == secrets_.end()) return std::nullopt;
  return it->second;
}

bool SecureStore::erase(const std::string& name) {
  if (!ensureLoaded()) return false;
  auto it = secrets_.find(name);
  // An unknown name returns false without rewriting the file, so false does not always mean a
  // failure.
  if (it == secrets_.end()) return false;
  auto next = secrets_;
  next.erase(name);
  if (!persist(next)) return false;
  // `it` points into the old map, so this must come before the assignment that replaces it.
  cleanse(it->second);
  secrets_ = std::move(next);
  return true;
}

}  // namespace orv::platform
