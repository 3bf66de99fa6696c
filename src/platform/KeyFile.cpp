/*
 * Loads an AES key from a file, or makes one from secure random bytes. loadOrCreateKeyFile()
 * checks type and mode through the open descriptor, so they describe the very file it then reads.
 * It turns to createKeyFile() when the path does not exist or after a damaged file was moved
 * aside.
 */
#include "platform/KeyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <openssl/crypto.h>

#include "base/Log.h"
#include "platform/FileSystem.h"
#include "platform/SecureRandom.h"

namespace orv::platform {
namespace {

// Owns a descriptor and closes it on every return path; release() gives that duty to the caller.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    int f = fd_;
    fd_ = -1;
    return f;
  }

 private:
  int fd_;
};

// write() may take only part of the data, so this goes on from where it stopped. A result of 0
// counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const unsigned char* data, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

std::optional<AesKey> createKeyFile(const std::string& path) {
  std::filesystem::path target(path);
  if (target.has_parent_path()) fs::makeDirectories(target.parent_path().string());
  auto random = secureRandomBytes(sizeof(AesKey));
  if (!random) return std::nullopt;
  AesKey key;
  std::memcpy(key.data(), random->data(), key.size());
  OPENSSL_cleanse(random->data(), random->size());

  // Created with 0600 from the first byte, then renamed into place.
  std::string tmp = path + ".tmp";
  ::unlink(tmp.c_str());
  // O_EXCL fails if the name exists, which is why a leftover temporary file is unlinked first.
  Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.get() < 0) {
    logError("secure store: cannot create key file %s: %s", tmp.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  bool ok = writeAll(fd.get(), key.data(), key.size()) && ::fsync(fd.get()) == 0;
  // close() stands first so that it runs even after a failed write, and release() keeps the
  // destructor from closing the descriptor again.
  ok = (::close(fd.release()) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    logError("secure store: cannot write key file %s", path.c_str());
    ::unlink(tmp.c_str());
    OPENSSL_cleanse(key.data(), key.size());
    return std::nullopt;
  }
  return key;
}

}  // namespace

std::optional<AesKey> loadOrCreateKeyFile(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) {
    // Only a missing file leads to a new key. Other errors, such as denied access, return nothing
    // and leave the existing file alone.
    if (errno == ENOENT) return createKeyFile(path);
    logError("secure store: cannot open key file %s: %s", path.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    logError("secure store: key file %s is not a regular file", path.c_str());
    return std::nullopt;
  }
  if ((st.st_mode & 077) != 0) {  // group or others may read it
    logError("secure store: key file %s had mode %03o; restricting it to 0600", path.c_str(),
             static_cast<unsigned>(st.st_mode & 0777));
    if (::fchmod(fd.get(), 0600) != 0) {
      logError("secure store: cannot restrict key file %s: %s", path.c_str(), std::strerror(errno));
      return std::nullopt;
    }
  }
  AesKey key;
  unsigned char extra = 0;
  ssize_t n = ::read(fd.get(), key.data(), key.size());
  // The second read must meet the end of the file. With a 32-byte key, 31 bytes fail the first
  // test and 33 the second.
  bool exact = n == static_cast<ssize_t>(key.size()) && ::read(fd.get(), &extra, 1) == 0;
  if (exact) return key;
  OPENSSL_cleanse(key.data(), key.size());
  std::string bad = path + ".bad";
  logError("secure store: key file %s is damaged; kept as %s and replaced", path.c_str(), bad.c_str());
  // Stops here on failure, since createKeyFile() would rename its new file over the damaged one.
  if (::rename(path.c_str(), bad.c_str()) != 0) {
    logError("secure store: cannot move damaged key file %s aside", path.c_str());
    return std::nullopt;
  }
  return createKeyFile(path);
}

}  // namespace orv::platform
