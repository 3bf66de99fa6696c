#pragma once
// File lookup and file operations. Resource names are relative paths such as
// "res/common/fonts/szbd.fnt"; a lookup searches the update root (where a
// downloaded update mirrors the package layout) before the shipped tree.
#include <optional>
#include <string>
#include <vector>

namespace orv::fs {

// The directory that holds the shipped "res" folder.
void setResourceRoot(const std::string& dir);
const std::string& resourceRoot();

// The application's writable directory (settings files, downloaded updates).
void setWritableDir(const std::string& dir);
const std::string& writableDir();

// Downloaded updates live in folders of "<writable>/update"; the small file
// "<writable>/update/active" names the one in force. Switching updates is one
// atomic rename of that file, so a crash leaves the old or the new one.
inline constexpr const char* kUpdatesFolder = "update";
inline constexpr const char* kActiveUpdateFile = "active";
// True for a folder name the pointer may hold: letters, digits, '.', '-', '_'.
bool isUpdateFolderName(const std::string& name);
// The folder the lookup searches first: the update the pointer names, or the
// writable directory itself when none is named (a pointer that names no
// usable folder is logged and counts as none). Read once and kept.
const std::string& updateRoot();
// Reads the pointer again at the next lookup (after it changed).
void forgetUpdateRoot();

// True for a relative path without "..", empty or absolute components: the only
// kind of name that may be joined onto one of our directories.
bool isSafeRelativePath(const std::string& rel);

// Full path of a resource: the writable copy when one exists, else the shipped
// one. A name that is found nowhere (or is not a safe relative path) comes back
// unchanged, so callers can test `fullPathFor(x) == x` for "not found".
std::string fullPathFor(const std::string& name);
bool resourceExists(const std::string& name);

// Whole-file reads and writes on real paths.
std::optional<std::string> readFile(const std::string& path);
// Reads a resource through fullPathFor.
std::optional<std::string> readResource(const std::string& name);
// Writes to a temporary file beside `path` and renames it over `path`, so a
// crash leaves either the old or the new content, never a torn file.
bool writeFileAtomic(const std::string& path, const std::string& data);

bool isFile(const std::string& path);
bool isDirectory(const std::string& path);
bool makeDirectories(const std::string& path);
bool removeAll(const std::string& path);
bool removeFile(const std::string& path);
// Paths of the regular files directly in `dir` whose names end in `extension`
// (".json", or "" for all), sorted.
std::vector<std::string> listFiles(const std::string& dir, const std::string& extension);

std::string joinPath(const std::string& a, const std::string& b);

}  // namespace orv::fs
