#pragma once
// MD5 digests as lower-case hex text, used to check downloaded update files
// against the digests of the file list.
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {

std::string md5Hex(std::string_view bytes);

// Reads the file in pieces; nothing when it cannot be opened or read.
std::optional<std::string> md5HexOfFile(const std::string& path);

// Compares two hex digests ignoring letter case (the update server and the
// shipped digest table may write either case).
bool md5Equal(std::string_view a, std::string_view b);

}  // namespace orv::platform
