/*
 * Finds resources in the active update or the shipped tree and wraps file operations so that
 * ordinary failures come back as return values. The roots are process-wide strings, and the update
 * root is worked out from the writable directory on first use and cached. Lookups go through
 * fullPathFor(), which checks a relative name before joining it to a root. Code that changes the
 * update pointer must call forgetUpdateRoot() for lookups to notice.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "base/Log.h"

namespace orv::fs {
namespace stdfs = std::filesystem;

namespace {
// The function-local static is built on first use, so the value is ready even when another static
// initialiser asks for it.
std::string& rootDir() {
  static std::string d = ORVANE_SOURCE_ROOT;
  return d;
}
std::string& writeDir() {
  static std::string d = stdfs::temp_directory_path().string() + "/orvane-writable";
  return d;
}
// A separate flag is needed because root holds a valid path even when no update is in force.
struct UpdateRootCache {
  bool known = false;
  std::string root;
};
UpdateRootCache& updateRootCache() {
  static UpdateRootCache c;
  return c;
}
}  // namespace

void setResourceRoot(const std::string& dir) { rootDir() = dir; }
const std::string& resourceRoot() { return rootDir(); }
void setWritableDir(const std::string& dir) {
  writeDir() = dir;
  // The cached update root was built from the old directory, so it would keep pointing there.
  forgetUpdateRoot();
}

// With no slash allowed and "." and ".." refused, an accepted name stays a single folder directly
// under the updates folder.
bool isUpdateFolderName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

const std::string& updateRoot() {
  UpdateRootCache& c = updateRootCache();
  if (c.known) return c.root;
  c.known = true;
  // The fallback is stored before any check, so each early return below leaves it cached and the
  // pointer is not read or logged about again until forgetUpdateRoot().
  c.root = writableDir();
  const std::string updates = joinPath(writableDir(), kUpdatesFolder);
  const std::string pointer = joinPath(updates, kActiveUpdateFile);
  if (!isFile(pointer)) return c.root;
  std::string name;
  {
    std::ifstream in(pointer, std::ios::binary);
    // The buffer has room for the longest legal name, 64 characters, plus line ends. A pointer
    // holding 100 letters is cut to 80 and still fails the length check.
    char buf[80] = {};
    in.read(buf, sizeof buf);
    name.assign(buf, static_cast<size_t>(in.gcount()));
  }
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  // The pointer file lives in the same folder as the updates, so its own name is never taken as an
  // update.
  if (!isUpdateFolderName(name) || name == kActiveUpdateFile || !isDirectory(joinPath(updates, name))) {
    logError("the update pointer %s names no usable folder; no update is in force", pointer.c_str());
    return c.root;
  }
  c.root = joinPath(updates, name);
  return c.root;
}

void forgetUpdateRoot() { updateRootCache() = UpdateRootCache{}; }
const std::string& writableDir() { return writeDir(); }

bool isSafeRelativePath(const std::string& rel) {
  if (rel.empty() || rel.front() == '/' || rel.find('\\') != std::string::npos) return false;
  // System calls stop at a NUL, so the path opened would differ from the path checked.
  if (rel.find('\0') != std::string::npos) return false;
  size_t start = 0;
  // The test is <= so that a trailing slash is caught: for "a/" start reaches 2, the size, and the
  // empty last part is refused. For "a/b" start ends at 4 and the loop stops.
  while (start <= rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    std::string_view part(rel.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Adds a slash only where one is missing and checks nothing, so an outside name must pass
// isSafeRelativePath() or isUpdateFolderName() first.
std::string joinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

std::string fullPathFor(const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;  // already a real path
  if (!isSafeRelativePath(name)) return name;
  std::string upd = joinPath(updateRoot(), name);
  if (isFile(upd)) return upd;
  std::string shipped = joinPath(resourceRoot(), name);
  if (isFile(shipped)) return shipped;
  return name;
}

bool resourceExists(const std::string& name) {
  std::string p = fullPathFor(name);
  // An unchanged name normally means not found, but fullPathFor() returns absolute paths without
  // looking, so those are tested on disk here.
  return p != name || (!name.empty() && name.front() == '/' && isFile(name));
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // Tests the input stream, not ss: an empty file sets the fail bit on ss alone and correctly
  // yields an empty string.
  if (in.bad()) return std::nullopt;
  return ss.str();
}

std::optional<std::string> readResource(const std::string& name) {
  std::string p = fullPathFor(name);
  // Without this a relative name that was not found would be opened against the current directory.
  if (p == name && (name.empty() || name.front() != '/')) return std::nullopt;
  return readFile(p);
}

bool writeFileAtomic(const std::string& path, const std::string& data) {
  stdfs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) stdfs::create_directories(target.parent_path(), ec);
  // Lying beside the target keeps the rename on one file system, and the process id keeps two
  // processes from sharing a temporary file.
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      logError("writeFileAtomic: cannot open %s", tmp.c_str());
      return false;
    }
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Buffered data may fail only when flushed, so the stream is checked after this.
    out.flush();
    if (!out) {
      logError("writeFileAtomic: write failed for %s", tmp.c_str());
      out.close();
      stdfs::remove(tmp, ec);
      return false;
    }
  }
  // The stream's scope has ended, so the temporary file is complete and closed before it replaces
  // the target.
  stdfs::rename(tmp, target, ec);
  if (ec) {
    logError("writeFileAtomic: rename to %s failed: %s", path.c_str(), ec.message().c_str());
    stdfs::remove(tmp, ec);
    return false;
  }
  return true;
}

bool isFile(const std::string& path) {
  std::error_code ec;
  return stdfs::is_regular_file(path, ec);
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return stdfs::is_directory(path, ec);
}

bool makeDirectories(const std::string& path) {
  std::error_code ec;
  stdfs::create_directories(path, ec);
  // Judged by the outcome, so a directory that already exists counts as success.
  return isDirectory(path);
}

bool removeAll(const std::string& path) {
  std::error_code ec;
  stdfs::remove_all(path, ec);
  // A path that does not exist is no error and gives true, unlike removeFile(), which gives false
  // when nothing was removed.
  return !ec;
}

bool removeFile(const std::string& path) {
  std::error_code ec;
  return stdfs::remove(path, ec);
}

std::vector<std::string> listFiles(const std::string& dir, const std::string& extension) {
  std::vector<std::string> out;
  std::error_code ec;
  // A directory that cannot be opened sets ec and gives an empty list; an error while advancing
  // ends the loop with the paths found so far.
  for (stdfs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string p = it->path().string();
    if (extension.empty() ||
        (p.size() >= extension.size() && p.compare(p.size() - extension.size(), extension.size(), extension) == 0))
      out.push_back(p);
  }
  // Directory iteration has no defined order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace orv::fs
