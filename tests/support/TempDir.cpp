/*
 * Makes a uniquely named directory under the system's temporary one and removes it with its
 * contents on destruction; ScopedWritableDir makes such a directory the writable one for its
 * lifetime.
 */
#include "support/TempDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/FileSystem.h"

namespace orv::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
  char* made = mkdtemp(tmpl.data());
  path_ = made ? std::string(made) : tmpl;
}

TempDir::~TempDir() {
  // Filesystem errors land in ec, as a throw from a destructor would end the program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& rel, const std::string& data) const {
  std::filesystem::path p = std::filesystem::path(path_) / rel;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << data;
}

ScopedWritableDir::ScopedWritableDir() : previous_(fs::writableDir()) { fs::setWritableDir(dir_.path()); }
ScopedWritableDir::~ScopedWritableDir() { fs::setWritableDir(previous_); }

}  // namespace orv::test
