#pragma once
// The texts of the line-up screen's message toast: a refusal by kind (1 the
// line-up holds the most heroes any line-up may, 2 the player's level allows
// no more yet, 3 the hero has fallen) or a text of its own.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace orv::app::lineupMessages {

inline constexpr int kFull = 1;
inline constexpr int kLevelLimit = 2;
inline constexpr int kDead = 3;

// The toast's text for a payload {type} or {str} in `mode` at the player's
// `level`; nothing (with a log line) for a payload that is neither.
std::optional<std::string> textOf(const nlohmann::json& payload, int mode, int level);

}  // namespace orv::app::lineupMessages
