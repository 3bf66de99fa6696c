#include "platform/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "base/Log.h"

namespace orv::platform {

std::optional<std::string> zlibDeflate(std::string_view data, int level) {
  if (data.size() > UINT_MAX) {
    logError("zlib deflate: input of %zu bytes is too large", data.size());
    return std::nullopt;
  }
  uLongf bound = compressBound(static_cast<uLong>(data.size()));
  std::string out(bound, '\0');
  int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &bound,
                     reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), level);
  if (rc != Z_OK) {
    logError("zlib deflate failed: %d", rc);
    return std::nullopt;
  }
  out.resize(bound);
  return out;
}

std::optional<std::string> zlibInflate(std::string_view data, size_t maxOutput) {
  if (data.size() > UINT_MAX) {
    logError("zlib inflate: input of %zu bytes is too large", data.size());
    return std::nullopt;
  }
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) {
    logError("zlib inflate: init failed");
    return std::nullopt;
  }
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());

  // Grow in steps so that a small claimed size cannot make us reserve the cap.
  std::string out;
  char chunk[64 * 1024];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    size_t produced = sizeof chunk - zs.avail_out;
    if (produced > maxOutput - out.size()) {
      inflateEnd(&zs);
      logError("zlib inflate: output exceeds the cap of %zu bytes", maxOutput);
      return std::nullopt;
    }
    out.append(chunk, produced);
    // No progress with input exhausted: the stream is truncated.
    if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {
      rc = Z_BUF_ERROR;
      break;
    }
  }
  const uInt trailing = zs.avail_in;
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) {
    logError("zlib inflate: invalid or truncated data (%d)", rc);
    return std::nullopt;
  }
  // One stream and nothing else: bytes after its end are not part of it and
  // would otherwise pass unnoticed (a second stream, a cut-and-paste, junk).
  if (trailing != 0) {
    logError("zlib inflate: %u bytes follow the end of the stream", static_cast<unsigned>(trailing));
    return std::nullopt;
  }
  return out;
}

}  // namespace orv::platform
