#pragma once
// The icon entry an activity row may carry: the server sends it as the text
// of one record literal, {ID = 3, Param1 = 500, Param2 = 0}, and the client
// reads it as data (it is never run). Pairs of a name, "=" and a value are
// separated by commas or semicolons (a trailing one allowed) with blanks
// anywhere between the parts; a value is a number (sign and decimal point
// allowed) or a text in single or double quotes. Only the fields ID, Param1,
// Param2 and UseIconType are taken, each once, and ID is needed; any other
// text gives nothing.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace orv::app {

inline constexpr std::size_t kMaxIconShowChars = 512;

// The entry as a record (whole numbers as integers, other numbers as
// decimals, texts as texts), or nothing for an absent, empty or malformed text.
std::optional<nlohmann::json> parseIconShow(std::string_view text);

}  // namespace orv::app
