#pragma once
// zlib-format deflate and a bounded inflate. Battle logs are compressed before
// upload and inflated after download; a downloaded log is outside input, so
// inflating never grows past the caller's cap.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {

inline constexpr size_t kDefaultInflateCap = 64u * 1024u * 1024u;

// One-pass deflate in zlib format (header and Adler-32 trailer); `level` as zlib's
// (-1 = default). Nothing on a zlib failure.
std::optional<std::string> zlibDeflate(std::string_view data, int level = -1);

// Inflates one zlib stream. Nothing (with a log line) when the input is not
// exactly one complete valid stream (bytes after its end are refused too) or
// when the output would exceed `maxOutput` bytes.
std::optional<std::string> zlibInflate(std::string_view data, size_t maxOutput = kDefaultInflateCap);

}  // namespace orv::platform
