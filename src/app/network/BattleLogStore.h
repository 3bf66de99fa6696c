#pragma once
// The battle-log store of the user centre (under USER_CENTER_DOMAIN): the
// battle screen posts a finished battle's log to "/postblog"; a replay
// downloads it from "/blog/<index mod 100>/<challenger>_<mode>_<index>_blog".
// The stored form is the whole log compressed as one zlib stream, in Base64
// with "#" for "+". A downloaded log is another player's upload: its size is
// capped before and after inflating, and its paths are made of integers only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/HttpTypes.h"

namespace orv::app {

inline constexpr size_t kMaxBLogDownloadBytes = 16u << 20;
inline constexpr size_t kMaxBLogInflatedBytes = 32u << 20;
inline constexpr double kBLogUploadTimeoutSeconds = 60;
inline constexpr double kBLogDownloadTimeoutSeconds = 120;
inline constexpr int kPromptBLogDownloadFailed = 418;
inline constexpr int kPromptBLogInvalid = 53;

// "<player>_<mode>_<index>", the name a log is stored under; nothing when an
// id is negative.
std::optional<std::string> blogName(int64_t playerId, int pvpType, int64_t logIdx);
// "/blog/45/1001_2_345_blog" for challenger 1001, mode 2 and index 345;
// nothing when an id is negative.
std::optional<std::string> blogDownloadPath(int64_t challengerId, int pvpType, int64_t logIdx);

// The stored form of a whole log; nothing when it cannot be compressed.
std::optional<std::string> encodeStoredBLog(std::string_view wholeLog);
// The whole log of a stored form; nothing (with a log line) for text that is
// not the form's Base64, does not inflate, or inflates past the cap.
std::optional<std::string> decodeStoredBLog(std::string_view stored, size_t maxInflated = kMaxBLogInflatedBytes);

// Posts the log; the answer is not read. kNoHttpRequest (with a log line)
// when an id is negative, there is no HTTP client or the request cannot be
// made.
platform::HttpHandle uploadBLog(int64_t logIdx, int64_t playerId, int pvpType, std::string_view wholeLog);

// What a download gave: the whole log, or the prompt code of its failure
// (418 for the transfer, 53 for a body that is no stored log).
struct BLogDownload {
  std::optional<std::string> wholeLog;
  int prompt = 0;
};
using BLogDownloaded = std::function<void(BLogDownload)>;

// Starts the download; `done` runs from a later poll (the caller guards it
// with its own owner token). kNoHttpRequest (with a log line, and no call)
// when an id is negative, there is no HTTP client or the request cannot be
// made.
platform::HttpHandle downloadBLog(int64_t challengerId, int pvpType, int64_t logIdx, BLogDownloaded done);

// A finished transfer as the download reads it (for the download above and
// for tests).
BLogDownload readBLogDownload(const platform::HttpResult& result);

}  // namespace orv::app
