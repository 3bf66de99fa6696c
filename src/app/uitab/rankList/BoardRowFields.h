#pragma once
// Checked reads of the boards' row fields: a row record of a ranking reply
// is hostile until read here. Each read names the board in its log line and
// answers none for a field that is absent or cannot be used.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace orv::app::rankBoard {

// The largest figure (power, damage, recharge, kills) a row may carry.
inline constexpr int64_t kMaxFigure = int64_t{1} << 53;
inline constexpr int64_t kMaxPlayerId = int64_t{1} << 53;

// The whole number under `key` of `row` in [0, kMaxFigure]; a fractional
// number counts its whole part. None (logged under `context` when present
// but unusable) otherwise.
std::optional<int64_t> rowFigure(const nlohmann::json& row, const char* key, const char* context);

// The text under `key`; none (logged when present but not a text) otherwise.
std::optional<std::string> rowText(const nlohmann::json& row, const char* key, const char* context);

// The child record under `key`; none when absent or not a record.
const nlohmann::json* rowRecord(const nlohmann::json& row, const char* key);

// PlayerIf.PlayerID of a row; none when it does not read.
std::optional<int64_t> rowPlayerId(const nlohmann::json& row);

}  // namespace orv::app::rankBoard
