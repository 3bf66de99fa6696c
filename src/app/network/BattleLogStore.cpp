/*
 * Stores battle logs on the user centre's server and fetches them back. An upload builds the log's
 * name, compresses and encodes the log and posts it as a form; a download builds the path from the
 * same name, fetches the body and reverses the encoding. Both start a request and return its
 * handle at once. Encoding and decoding must change together, or logs already stored can no longer
 * be read.
 */
#include "app/network/BattleLogStore.h"

#include <charconv>

#include "app/common/Base64.h"
#include "app/config/BuildConfig.h"
#include "app/common/HttpM.h"
#include "base/Log.h"
#include "platform/Zlib.h"

namespace orv::app {
namespace {

void appendInt(std::string& out, int64_t v) {
  // An int64_t takes at most 20 characters with its sign, so 24 suffice. std::to_chars writes no
  // terminating null; the returned pointer marks the end of the digits.
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

bool idsUsable(int64_t playerId, int pvpType, int64_t logIdx, const char* what) {
  if (playerId >= 0 && pvpType >= 0 && logIdx >= 0) return true;
  logError("battle log %s refused: ids %lld, %d, %lld must not be negative", what, static_cast<long long>(playerId),
           pvpType, static_cast<long long>(logIdx));
  return false;
}

}  // namespace

std::optional<std::string> blogName(int64_t playerId, int pvpType, int64_t logIdx) {
  if (playerId < 0 || pvpType < 0 || logIdx < 0) return std::nullopt;
  std::string out;
  appendInt(out, playerId);
  out += '_';
  appendInt(out, pvpType);
  out += '_';
  appendInt(out, logIdx);
  return out;
}

std::optional<std::string> blogDownloadPath(int64_t challengerId, int pvpType, int64_t logIdx) {
  auto name = blogName(challengerId, pvpType, logIdx);
  if (!name) return std::nullopt;
  std::string out = "/blog/";
  // The directory is the index modulo 100 without a leading zero: index 1205 gives "/blog/5/" and
  // index 45 gives "/blog/45/".
  appendInt(out, logIdx % 100);
  out += '/';
  out += *name;
  out += "_blog";
  return out;
}

std::optional<std::string> encodeStoredBLog(std::string_view wholeLog) {
  auto packed = platform::zlibDeflate(wholeLog);
  if (!packed) return std::nullopt;
  // The flag must match the one in decodeStoredBLog, since both choose the Base64 form in which
  // "#" stands for "+".
  return WmBase64::encode(*packed, true);
}

std::optional<std::string> decodeStoredBLog(std::string_view stored, size_t maxInflated) {
  auto packed = WmBase64::decode(stored, true);
  if (!packed) return std::nullopt;
  return platform::zlibInflate(*packed, maxInflated);
}

// The index comes first here, while blogName and downloadBLog take the player first. Both are
// int64_t, so the compiler does not notice swapped arguments.
platform::HttpHandle uploadBLog(int64_t logIdx, int64_t playerId, int pvpType, std::string_view wholeLog) {
  auto name = blogName(playerId, pvpType, logIdx);
  if (!name || !idsUsable(playerId, pvpType, logIdx, "upload")) return platform::kNoHttpRequest;
  if (!HttpM) {
    logError("battle log upload: no HTTP client");
    return platform::kNoHttpRequest;
  }
  auto stored = encodeStoredBLog(wholeLog);
  if (!stored) {
    logError("battle log upload: the log cannot be compressed");
    return platform::kNoHttpRequest;
  }
  std::string idx;
  appendInt(idx, logIdx);
  // The index is sent on its own as well as inside the name.
  platform::FormFields form = {{"Idx", std::move(idx)}, {"Name", std::move(*name)}, {"Blog", std::move(*stored)}};
  // The store's answer says nothing the client acts on.
  platform::HttpHandle h = HttpM->client().postForm(config().USER_CENTER_DOMAIN + "/postblog", std::move(form),
                                                    [](const platform::HttpResult&) {}, kBLogUploadTimeoutSeconds);
  if (h == platform::kNoHttpRequest) logError("battle log upload: the request could not be started");
  return h;
}

BLogDownload readBLogDownload(const platform::HttpResult& result) {
  BLogDownload out;
  // Tested before the general failure below, so that an oversized body gives prompt 53 and not
  // 418.
  if (result.failure == platform::HttpFailure::TooLarge) {
    logError("battle log download: the body is larger than %zu bytes", kMaxBLogDownloadBytes);
    out.prompt = kPromptBLogInvalid;
    return out;
  }
  if (!result.completed() || result.status != 200) {
    logError("battle log download failed: status %ld %s", result.status, result.error.c_str());
    out.prompt = kPromptBLogDownloadFailed;
    return out;
  }
  // Uses the default cap of 32 MiB for the inflated log. On success prompt stays 0, so wholeLog is
  // what tells success from failure.
  out.wholeLog = decodeStoredBLog(result.body);
  if (!out.wholeLog) {
    logError("local pblog file invalid!");
    out.prompt = kPromptBLogInvalid;
  }
  return out;
}

platform::HttpHandle downloadBLog(int64_t challengerId, int pvpType, int64_t logIdx, BLogDownloaded done) {
  auto path = blogDownloadPath(challengerId, pvpType, logIdx);
  if (!path || !idsUsable(challengerId, pvpType, logIdx, "download")) return platform::kNoHttpRequest;
  if (!HttpM) {
    logError("battle log download: no HTTP client");
    return platform::kNoHttpRequest;
  }
  platform::HttpRequest r;
  r.url = config().USER_CENTER_DOMAIN + *path;
  r.timeoutSeconds = kBLogDownloadTimeoutSeconds;
  // Limits the compressed, encoded body to 16 MiB during the transfer; the inflated size is
  // limited separately when the body is decoded.
  r.maxBodyBytes = kMaxBLogDownloadBytes;
  platform::HttpHandle h = HttpM->client().start(std::move(r), [done = std::move(done)](const platform::HttpResult& res) {
    // Runs for failed transfers too; the receiver tells them by the empty wholeLog and the prompt.
    if (done) done(readBLogDownload(res));
  });
  if (h == platform::kNoHttpRequest) logError("battle log download: the request could not be started");
  return h;
}

}  // namespace orv::app
