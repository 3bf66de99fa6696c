#include "app/common/UpdateStore.h"

#include <filesystem>
#include <system_error>

#include "app/common/MyUpdate.h"
#include "base/Log.h"
#include "platform/FileSystem.h"

namespace orv::app {
namespace stdfs = std::filesystem;

std::string updatesDir() { return fs::joinPath(fs::writableDir(), fs::kUpdatesFolder); }

namespace {

std::string pointerPath() { return fs::joinPath(updatesDir(), fs::kActiveUpdateFile); }

// The folder name the pointer holds when one is in force.
std::optional<std::string> activeFolderName() {
  const std::string& root = fs::updateRoot();
  const std::string prefix = updatesDir() + "/";
  if (root.rfind(prefix, 0) != 0) return std::nullopt;
  return root.substr(prefix.size());
}

bool linkOrCopy(const std::string& from, const std::string& to) {
  std::error_code ec;
  stdfs::create_directories(stdfs::path(to).parent_path(), ec);
  stdfs::create_hard_link(from, to, ec);
  if (!ec) return true;
  ec.clear();
  stdfs::copy_file(from, to, stdfs::copy_options::overwrite_existing, ec);
  return !ec;
}

}  // namespace

std::optional<UpdateStaging> UpdateStaging::begin(const DigestMap& installed) {
  tidyUpdateFolders();
  UpdateStaging s;
  for (int n = 1; n < 1000; ++n) {
    const std::string name = "staged-" + std::to_string(n);
    if (activeFolderName() == name) continue;
    const std::string root = fs::joinPath(updatesDir(), name);
    if (fs::isDirectory(root) || fs::isFile(root)) continue;
    if (!fs::makeDirectories(root)) {
      logError("update: cannot make the staging folder %s", root.c_str());
      return std::nullopt;
    }
    s.root_ = root;
    s.name_ = name;
    break;
  }
  if (s.root_.empty()) {
    logError("update: no free name for a staging folder");
    return std::nullopt;
  }
  const std::string& current = fs::updateRoot();
  for (const auto& [key, md5] : installed) {
    (void)md5;
    const std::string from = fs::joinPath(current, key);
    if (fs::isFile(from) && !linkOrCopy(from, s.pathOf(key)))
      logError("update: %s could not be carried over; it downloads again", key.c_str());
  }
  return s;
}

std::string UpdateStaging::pathOf(const std::string& key) const { return fs::joinPath(root_, key); }

void UpdateStaging::discard() {
  if (!root_.empty()) fs::removeAll(root_);
}

UpdateStaging::SwitchResult UpdateStaging::switchIn(const DigestMap& records, Version version,
                                                    const std::function<bool(SwitchStep)>& stopAfter) {
  auto stop = [&](SwitchStep step) { return stopAfter && stopAfter(step); };
  if (!fs::writeFileAtomic(pathOf(MyUpdate::kListFiles[1]), digestRecordsText(records))) return SwitchResult::WriteFailed;
  if (stop(SwitchStep::RecordsWritten)) return SwitchResult::Stopped;
  if (!fs::writeFileAtomic(pathOf(MyUpdate::versionFile()), MyUpdate::upVersionLine(version)))
    return SwitchResult::WriteFailed;
  if (stop(SwitchStep::VersionWritten)) return SwitchResult::Stopped;

  const std::optional<std::string> previous = activeFolderName();
  const bool legacyRoot = !previous;
  // The one step that changes what the client reads.
  if (!fs::writeFileAtomic(pointerPath(), name_ + "\n")) return SwitchResult::WriteFailed;
  fs::forgetUpdateRoot();
  if (stop(SwitchStep::PointerRenamed)) return SwitchResult::Stopped;

  if (previous) fs::removeAll(fs::joinPath(updatesDir(), *previous));
  if (legacyRoot) {
    // Files of the layout before folders; everything recorded was carried over.
    for (const char* f : MyUpdate::kFolders) fs::removeAll(fs::joinPath(fs::writableDir(), f));
    for (const char* f : MyUpdate::kListFiles) fs::removeFile(fs::joinPath(fs::writableDir(), f));
  }
  if (stop(SwitchStep::OldRemoved)) return SwitchResult::Stopped;
  return SwitchResult::Done;
}

void tidyUpdateFolders() {
  const std::string dir = updatesDir();
  if (!fs::isDirectory(dir)) return;
  const std::optional<std::string> active = activeFolderName();
  std::error_code ec;
  for (stdfs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == fs::kActiveUpdateFile || (active && name == *active)) continue;
    std::error_code rm;
    stdfs::remove_all(it->path(), rm);
  }
}

}  // namespace orv::app
