#pragma once
// Named secrets (account passwords, channel tokens) kept encrypted on disk with
// AES-256-GCM under a key held in a separate owner-only file. The whole set is
// one sealed file, rewritten atomically with a fresh nonce on every change.
// Secret values never reach the log.
#include <map>
#include <optional>
#include <string>

#include "platform/AesGcm.h"

namespace orv::platform {

class SecureStore {
 public:
  // Default files in the writable directory.
  static constexpr const char* kStoreFileName = "secure_store.bin";
  static constexpr const char* kKeyFileName = "secure_store.key";

  // Uses fs::writableDir() as it is when the store is first used.
  SecureStore();
  SecureStore(std::string storePath, std::string keyPath);
  ~SecureStore();
  SecureStore(const SecureStore&) = delete;
  SecureStore& operator=(const SecureStore&) = delete;

  // False (logged) when the key or the file cannot be had or written; the
  // stored set is then unchanged.
  bool put(const std::string& name, const std::string& secret);
  // Nothing when absent, or when the store cannot be read (logged).
  std::optional<std::string> get(const std::string& name);
  bool erase(const std::string& name);

 private:
  bool ensureLoaded();
  bool persist(const std::map<std::string, std::string>& secrets);
  void wipe();

  std::string storePath_;
  std::string keyPath_;
  bool loaded_ = false;
  std::optional<AesKey> key_;
  std::map<std::string, std::string> secrets_;
};

}  // namespace orv::platform
