#pragma once
// Checks on the texts of other players (chat lines, private messages,
// nicknames) before the client keeps or shows them: a size cap, well-formed
// UTF-8, and no control character but the line feed.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orv::app {

// The largest nickname and the largest chat text the client takes, in bytes.
inline constexpr std::size_t kMaxChatNameBytes = 64;
inline constexpr std::size_t kMaxChatTextBytes = 2048;

// The text with every control character but "\n" removed; nothing when it is
// longer than `maxBytes` or not well-formed UTF-8.
std::optional<std::string> cleanChatText(std::string_view text, std::size_t maxBytes);

}  // namespace orv::app
