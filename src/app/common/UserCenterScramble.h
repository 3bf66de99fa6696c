#pragma once
// Byte scrambling of the bodies exchanged with the user centre: every byte is
// raised (encode) or lowered (decode) by one shift, modulo 256. It only keeps
// the form field from being plain JSON; the transport's TLS is what protects
// the body. The shift is shared with the user centre and comes from a setting.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orv::app {

inline constexpr const char* kScrambleSettingsFile = "res/config/usercenter_scramble.json";
inline constexpr int kDefaultMyEncodeShift = 7;

// The shift of a settings text {"MyEncodeShift": 0..255}; a missing or bad
// value is logged and gives the default.
int parseMyEncodeShift(const std::string& text, const std::string& sourceName);
// The shift in force, read once from kScrambleSettingsFile.
int myEncodeShift();

std::string myencode(std::string_view text);
std::string mydecode(std::string_view text);
// Decoded values as they come: a value that is not a text is logged and comes
// back unchanged (encode) or gives nothing (decode).
nlohmann::json myencodeValue(const nlohmann::json& value);
std::optional<std::string> mydecodeValue(const nlohmann::json& value);

}  // namespace orv::app
