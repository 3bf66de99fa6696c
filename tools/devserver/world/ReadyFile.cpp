/*
 * Writes the ready file through a temporary neighbour and reads it back into a map. The writer
 * fills and syncs the temporary file, then renames it over the path, so a reader finds either the
 * old text or the whole new one.
 */
#include "world/ReadyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "platform/FileSystem.h"

namespace orv::devserver {

bool writeReadyFile(const std::string& path, const std::string& text, std::string& error) {
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  ::unlink(tmp.c_str());
  // O_EXCL makes the open fail if the name exists again after the unlink, instead of writing into
  // that file.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // The mode asked for is cut by the umask only ever to less; make it exact.
  ::fchmod(fd, 0600);
  std::size_t done = 0;
  // One write may take only part of the text, so the loop goes on from what was accepted.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(tmp.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

std::optional<std::map<std::string, std::string>> readReadyFile(const std::string& path, std::string& error) {
  auto text = fs::readFile(path);
  if (!text) {
    error = "the ready file " + path + " cannot be read";
    return std::nullopt;
  }
  if (text->size() > 64 * 1024) {
    error = "the ready file " + path + " is too large";
    return std::nullopt;
  }
  std::map<std::string, std::string> out;
  std::istringstream in(*text);
  // Splits at the first "=", so "A=b=c" gives A the value "b=c"; a repeated key keeps its last
  // value.
  for (std::string line; std::getline(in, line);)
    if (auto eq = line.find('='); eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  return out;
}

}  // namespace orv::devserver
