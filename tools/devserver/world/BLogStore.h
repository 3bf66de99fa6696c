#pragma once
// The user centre's battle-log store: the stored replay logs a player
// downloads (/blog/<index mod 100>/<name>_blog) and the logs the client
// uploads at the end of a logged battle (/postblog, form values Idx, Name
// and Blog). A log's name is "<player>_<kind>_<index>", three whole
// numbers: names are checked before anything is kept or served, so a name
// never steers a path. Every log is held in memory, bounded in size and
// count; the stored ones come from the fixture folder's blogs/.
//
// The stored text is the client's: the log deflated (zlib) and written in
// Base64 with "#" in place of "+". The store decodes it with a decoder of
// its own, so that a fault of the client's codec cannot hide on both sides.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::devserver {

struct BLogName {
  int64_t player = 0, kind = 0, index = 0;
  std::string text;  // "<player>_<kind>_<index>"
};

// A name of three whole numbers (at most 18 digits each) joined by "_".
std::optional<BLogName> readBLogName(std::string_view name);
// Where the log of that name is served: "/blog/<index mod 100>/<name>_blog".
std::string blogPath(const BLogName& name);
// The log a stored text holds, or none when it is no deflated Base64 text
// of the client's form or inflates past `maxInflated`.
std::optional<std::string> decodeStoredBLogText(std::string_view stored, std::size_t maxInflated);

class BLogStore {
 public:
  static constexpr std::size_t kMaxStoredBytes = 768u * 1024u;  // one log as stored (the upload's form fits 1 MiB)
  static constexpr std::size_t kMaxInflatedBytes = 32u << 20;
  static constexpr std::size_t kMaxLogs = 256;
  static constexpr std::size_t kMaxTotalBytes = 64u << 20;

  // Reads every "<name>_blog" of `dir` (absent: none); false with the fault
  // for a file of another name, over the size or that does not decode.
  bool loadFolder(const std::string& dir, std::string& error);

  // An upload's form values: kept under its name (a later upload of the
  // same name replaces it), and its download path given; none with the
  // reason when a value is missing, the name or index does not read, the
  // index is not the name's, the log does not decode or the store is full.
  std::optional<std::string> keep(const std::map<std::string, std::string>& form, std::string& error);

  // The stored text served at `path`, or none.
  std::optional<std::string> find(const std::string& path) const;
  // Every path and text held now.
  std::vector<std::pair<std::string, std::string>> all() const;

 private:
  bool put(const BLogName& name, std::string stored, std::string& error);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> byPath_;
  std::size_t bytes_ = 0;
};

}  // namespace orv::devserver
