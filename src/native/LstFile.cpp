#include "native/LstFile.h"

#include "platform/FileSystem.h"

namespace orv {

std::string LstFile(const std::string& directory, const std::string& extension) {
  // A bare "png" would otherwise also match a file named "xpng".
  std::string suffix = extension;
  if (!suffix.empty() && suffix.front() != '.') suffix.insert(suffix.begin(), '.');
  std::string out;
  for (const auto& path : fs::listFiles(directory, suffix)) {
    if (!out.empty()) out += "||";
    out += path;
  }
  return out;
}

}  // namespace orv
