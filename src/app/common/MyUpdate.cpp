#include "app/common/MyUpdate.h"

#include "base/Log.h"
#include "platform/FileSystem.h"

namespace orv::app {

std::optional<Version> MyUpdate::readUpVersion() {
  std::string path = fs::joinPath(fs::writableDir(), kVersionFile);
  auto text = fs::readFile(path);
  if (!text) return std::nullopt;
  const std::string prefix = "UpVersion=";
  std::string line = text->substr(0, text->find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size()) {
    if (auto v = Version::parse(std::string_view(line).substr(prefix.size()), path)) return v;
  }
  logError("%s is unreadable; the update counts as absent", path.c_str());
  return std::nullopt;
}

void MyUpdate::clrUpRes() {
  const std::string& dir = fs::writableDir();
  bool any = false;
  for (const char* f : kFolders) {
    std::string p = fs::joinPath(dir, f);
    if (fs::isDirectory(p) || fs::isFile(p)) any = true;
    fs::removeAll(p);
  }
  for (const char* f : kListFiles) any = fs::removeFile(fs::joinPath(dir, f)) || any;
  if (any) logInfo("downloaded update files removed");
}

bool wipeStaleUpdate(Version baseVersion) {
  auto up = MyUpdate::readUpVersion();
  if (up && baseVersion <= *up) return false;
  MyUpdate().clrUpRes();
  return true;
}

}  // namespace orv::app
