#include "app/common/UpdateFileList.h"

#include <charconv>

#include "app/common/MyUpdate.h"
#include "base/Log.h"
#include "platform/FileSystem.h"
#include "platform/JsonDescribe.h"
#include "platform/JsonFields.h"
#include "platform/JsonParser.h"
#include "platform/Md5.h"

namespace orv::app {
namespace {

constexpr std::size_t kMaxDepth = 8;

// A size is a whole number or a text of digits, never negative, at most `cap`.
std::optional<uint64_t> readSize(const nlohmann::json& v, uint64_t cap) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty() || s.size() > 20) return std::nullopt;
    uint64_t n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size() || n > cap) return std::nullopt;
    return n;
  }
  auto n = platform::intValue(v, 0, static_cast<int64_t>(cap));
  if (!n) return std::nullopt;
  return static_cast<uint64_t>(*n);
}

std::optional<std::string> textField(const nlohmann::json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  return platform::stringValue(*it);
}

bool isOwnFile(std::string_view key) {
  if (key == MyUpdate::kVersionFile || key == MyUpdate::kVersionFile64) return true;
  for (const char* f : MyUpdate::kListFiles)
    if (key == f) return true;
  return false;
}

}  // namespace

bool isMd5Text(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

bool isUpdateFileKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxUpdatePathBytes) return false;
  for (unsigned char c : key)
    if (c < 0x20 || c == 0x7f || c == '\\') return false;
  if (!fs::isSafeRelativePath(std::string(key))) return false;
  bool underFolder = false;
  for (const char* f : MyUpdate::kFolders) {
    const std::string_view folder(f);
    if (key.size() > folder.size() + 1 && key.substr(0, folder.size()) == folder && key[folder.size()] == '/')
      underFolder = true;
  }
  return underFolder && !isOwnFile(key);
}

FileListParse parseUpdateFileList(std::string_view text) {
  FileListParse out;
  auto refuse = [&](std::string why) {
    out.fault = std::move(why);
    return out;
  };
  if (text.size() > kMaxFileListBytes) return refuse("the list is larger than its bound");
  JsonParseResult parsed = parseJsonText(text, kMaxDepth);
  if (!parsed.value) return refuse("the list is not JSON");
  const nlohmann::json& j = *parsed.value;
  if (!j.is_object()) return refuse("the list is " + describeJson(j) + ", not an object");
  UpdateFileList list;
  auto total = j.find("totalSize");
  if (total == j.end()) return refuse("totalSize is missing");
  auto totalSize = readSize(*total, kMaxUpdateTotalBytes);
  if (!totalSize) return refuse("totalSize is not a size");
  list.totalSize = *totalSize;
  auto files = j.find("fileLst");
  if (files == j.end() || !files->is_array()) return refuse("fileLst is not a list");
  if (files->size() > kMaxFileListEntries) return refuse("fileLst has more than " + std::to_string(kMaxFileListEntries) + " entries");
  list.fileLst.reserve(files->size());
  list.fileLstMap.reserve(files->size());
  for (std::size_t i = 0; i < files->size(); ++i) {
    const nlohmann::json& r = (*files)[i];
    const std::string at = "record " + std::to_string(i + 1) + ": ";
    if (!r.is_object()) return refuse(at + "not an object");
    UpdateFileRecord rec;
    auto path = textField(r, "Path");
    auto file = textField(r, "File");
    auto md5 = textField(r, "MD5");
    auto sizeIt = r.find("FileSize");
    if (!path || !file) return refuse(at + "Path or File is not a text");
    if (!md5 || !isMd5Text(*md5)) return refuse(at + "MD5 is not 32 hex digits");
    if (sizeIt == r.end()) return refuse(at + "FileSize is missing");
    auto size = readSize(*sizeIt, kMaxUpdateFileBytes);
    if (!size) return refuse(at + "FileSize is not a size of at most " + std::to_string(kMaxUpdateFileBytes));
    rec.Path = std::move(*path);
    rec.File = std::move(*file);
    rec.MD5 = std::move(*md5);
    rec.FileSize = *size;
    const std::string key = rec.key();
    if (!isUpdateFileKey(key)) return refuse(at + "the path is not one an update may write");
    if (!list.fileLstMap.emplace(key, list.fileLst.size()).second) return refuse(at + "repeats the path " + key);
    list.fileLst.push_back(std::move(rec));
  }
  out.list = std::move(list);
  return out;
}

std::optional<DigestMap> parseDigestRecords(std::string_view text, std::string_view where) {
  JsonParseResult parsed = parseJsonText(text, kMaxDepth);
  if (!parsed.value || !parsed.value->is_object()) return std::nullopt;
  auto files = parsed.value->find("files");
  if (files == parsed.value->end() || !files->is_object()) return std::nullopt;
  DigestMap out;
  std::size_t dropped = 0;
  for (auto it = files->begin(); it != files->end(); ++it) {
    const nlohmann::json& v = it.value();
    if (!isUpdateFileKey(it.key()) || !v.is_string() || !isMd5Text(v.get_ref<const std::string&>())) {
      ++dropped;
      continue;
    }
    out.emplace(it.key(), v.get<std::string>());
  }
  if (dropped)
    logError("%.*s: %zu record(s) with a bad path or digest dropped; those files download again",
             static_cast<int>(where.size()), where.data(), dropped);
  return out;
}

std::string digestRecordsText(const DigestMap& records) {
  nlohmann::json files = nlohmann::json::object();
  for (const auto& [key, md5] : records) files[key] = md5;
  return nlohmann::json{{"files", files}}.dump(1);
}

uint64_t markInstalledFiles(UpdateFileList& list, const DigestMap& installed, const DigestMap& shipped,
                            std::string_view shippedDigestKey) {
  uint64_t remaining = list.totalSize;
  for (UpdateFileRecord& r : list.fileLst) {
    const std::string key = r.key();
    bool equal = key == shippedDigestKey;
    if (!equal) {
      if (auto it = installed.find(key); it != installed.end()) {
        equal = platform::md5Equal(it->second, r.MD5);
      } else if (auto s = shipped.find(key); s != shipped.end()) {
        equal = platform::md5Equal(s->second, r.MD5);
      }
    }
    r.EqualFlag = equal;
    if (equal) remaining = remaining > r.FileSize ? remaining - r.FileSize : 0;
  }
  if (remaining == 0) remaining = 1;
  list.totalSize = remaining;
  return remaining;
}

std::string updateSizeText(uint64_t bytes) {
  constexpr uint64_t kMiB = 1024ull * 1024ull;
  if (bytes < 2 * kMiB) {
    // Thousandths of a MiB, rounded half up, in whole numbers only.
    const uint64_t t = (bytes * 1000 + kMiB / 2) / kMiB;
    std::string frac = std::to_string(t % 1000);
    frac.insert(0, 3 - frac.size(), '0');
    return std::to_string(t / 1000) + "." + frac + " MB";
  }
  return std::to_string(bytes / kMiB) + " MB";
}

}  // namespace orv::app
