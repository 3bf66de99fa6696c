#pragma once
// A fresh directory for one test, removed afterwards. ScopedWritableDir also
// makes it the application's writable directory for the test's duration.
#include <string>

namespace orv::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& rel) const { return path_ + "/" + rel; }
  // Writes a file under the directory, making folders as needed.
  void write(const std::string& rel, const std::string& data) const;

 private:
  std::string path_;
};

class ScopedWritableDir {
 public:
  ScopedWritableDir();
  ~ScopedWritableDir();
  const TempDir& dir() const { return dir_; }
  std::string file(const std::string& rel) const { return dir_.file(rel); }
  void write(const std::string& rel, const std::string& data) const { dir_.write(rel, data); }

 private:
  TempDir dir_;
  std::string previous_;
};

}  // namespace orv::test
