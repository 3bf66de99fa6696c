/*
 * Holds battle logs in memory under their URL paths, still in the Base64 text they came in. Logs
 * arrive from a fixture folder through loadFolder() or from an upload form through keep(); both
 * read the name with readBLogName() and hand over to put(), which alone checks the limits and
 * writes the map. One mutex guards the map and its byte count, so uploads and lookups may come
 * from several threads.
 */
#include "world/BLogStore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>

#include "platform/FileSystem.h"
#include "platform/Zlib.h"

namespace orv::devserver {
namespace {

constexpr std::string_view kSuffix = "_blog";

// At most 18 digits, so the largest value, 999999999999999999, fits int64_t and the from_chars
// result needs no check. Signs and blanks are refused; leading zeros pass.
std::optional<int64_t> wholePart(std::string_view s) {
  if (s.empty() || s.size() > 18) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  int64_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Base64 with "#" for "+"; padding at the end only.
std::optional<std::string> base64Decode(std::string_view in) {
  std::array<int, 256> value{};
  value.fill(-1);
  const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789#/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) value[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
  // Strips at most two "=" signs; one left anywhere else has no entry in the table and fails
  // below.
  std::size_t end = in.size();
  while (end > 0 && in[end - 1] == '=' && in.size() - end < 2) --end;
  if (in.size() % 4 != 0 || (end % 4) == 1) return std::nullopt;
  std::string out;
  out.reserve(end / 4 * 3 + 2);
  // Each character adds six bits and a byte leaves once eight are there. "QUI=" brings 16, 20 and
  // 8: after 12 bits "A" goes out, after the next six "B", and the two bits left over are dropped.
  uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const int v = value[static_cast<unsigned char>(in[i])];
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

}  // namespace

// Needs exactly two underscores with a whole number in each part: "12_3_107" gives player 12, kind
// 3, index 107.
std::optional<BLogName> readBLogName(std::string_view name) {
  const auto a = name.find('_');
  const auto b = a == std::string_view::npos ? a : name.find('_', a + 1);
  if (b == std::string_view::npos || name.find('_', b + 1) != std::string_view::npos) return std::nullopt;
  auto player = wholePart(name.substr(0, a));
  auto kind = wholePart(name.substr(a + 1, b - a - 1));
  auto index = wholePart(name.substr(b + 1));
  if (!player || !kind || !index) return std::nullopt;
  return BLogName{*player, *kind, *index, std::string(name)};
}

// "12_3_107" becomes "/blog/7/12_3_107_blog". The name's own text is used, so leading zeros stay
// in the path.
std::string blogPath(const BLogName& name) {
  return "/blog/" + std::to_string(name.index % 100) + "/" + name.text + std::string(kSuffix);
}

std::optional<std::string> decodeStoredBLogText(std::string_view stored, std::size_t maxInflated) {
  auto packed = base64Decode(stored);
  if (!packed || packed->empty()) return std::nullopt;
  return platform::zlibInflate(*packed, maxInflated);
}

bool BLogStore::put(const BLogName& name, std::string stored, std::string& error) {
  if (stored.size() > kMaxStoredBytes) {
    error = "the log is over " + std::to_string(kMaxStoredBytes) + " bytes";
    return false;
  }
  // The inflated text is thrown away; this is a test, made before the lock is taken so that others
  // need not wait for it.
  if (!decodeStoredBLogText(stored, kMaxInflatedBytes)) {
    error = "the log is no deflated Base64 text";
    return false;
  }
  std::lock_guard lock(mutex_);
  const std::string path = blogPath(name);
  auto it = byPath_.find(path);
  // A log under the same path is replaced, so its old size is taken off first: 500 bytes over 300
  // add 200. The limit on the number of logs applies to new paths alone.
  const std::size_t old = it == byPath_.end() ? 0 : it->second.size();
  if (it == byPath_.end() && byPath_.size() >= kMaxLogs) {
    error = "the store holds " + std::to_string(kMaxLogs) + " logs already";
    return false;
  }
  if (bytes_ - old + stored.size() > kMaxTotalBytes) {
    error = "the store is full";
    return false;
  }
  bytes_ = bytes_ - old + stored.size();
  byPath_[path] = std::move(stored);
  return true;
}

bool BLogStore::loadFolder(const std::string& dir, std::string& error) {
  namespace stdfs = std::filesystem;
  std::error_code ec;
  if (!stdfs::is_directory(dir, ec)) return true;
  std::vector<std::string> files;
  for (const auto& e : stdfs::directory_iterator(dir, ec)) files.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting makes the same bad file the first one reported in each
  // run.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    const bool suffixed = file.size() > kSuffix.size() && file.ends_with(kSuffix);
    auto name = suffixed ? readBLogName(std::string_view(file).substr(0, file.size() - kSuffix.size())) : std::nullopt;
    if (!name || !stdfs::is_regular_file(stdfs::path(dir) / file, ec)) {
      error = "blogs/" + file + ": not a log named <player>_<kind>_<index>_blog";
      return false;
    }
    // Asked before reading, so an oversized file is never loaded. When the size cannot be had,
    // file_size gives the largest value and the file is refused here.
    if (stdfs::file_size(stdfs::path(dir) / file, ec) > kMaxStoredBytes) {
      error = "blogs/" + file + ": over " + std::to_string(kMaxStoredBytes) + " bytes";
      return false;
    }
    auto text = fs::readFile((stdfs::path(dir) / file).string());
    std::string why;
    if (!text || !put(*name, std::move(*text), why)) {
      error = "blogs/" + file + ": " + (text ? why : std::string("cannot be read"));
      return false;
    }
  }
  return true;
}

std::optional<std::string> BLogStore::keep(const std::map<std::string, std::string>& form, std::string& error) {
  auto value = [&form](const char* key) -> const std::string* {
    auto it = form.find(key);
    return it == form.end() ? nullptr : &it->second;
  };
  const std::string *idx = value("Idx"), *nameText = value("Name"), *blog = value("Blog");
  if (!idx || !nameText || !blog) {
    error = "the form lacks Idx, Name or Blog";
    return std::nullopt;
  }
  auto name = readBLogName(*nameText);
  auto index = wholePart(*idx);
  if (!name || !index) {
    error = "the name or index does not read";
    return std::nullopt;
  }
  // Compared as numbers: "7" does not go with "12_3_107", but "0107" does.
  if (*index != name->index) {
    error = "the index is not the name's";
    return std::nullopt;
  }
  if (!put(*name, *blog, error)) return std::nullopt;
  return blogPath(*name);
}

// Returns a copy, as the stored text may be replaced once the lock is released.
std::optional<std::string> BLogStore::find(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = byPath_.find(path);
  if (it == byPath_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::pair<std::string, std::string>> BLogStore::all() const {
  std::lock_guard lock(mutex_);
  return {byPath_.begin(), byPath_.end()};
}

}  // namespace orv::devserver
