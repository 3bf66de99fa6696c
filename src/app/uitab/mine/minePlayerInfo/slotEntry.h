#pragma once
// Reading a mine record's slot entries the way the slot widgets need them:
// by position, the first entry of a position winning, every field checked.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace orv::app::mineUi {

// The entry of `mineInfo` (a MineInfo record) at position `pos`; null when
// the record holds none.
const nlohmann::json* slotEntryAt(const nlohmann::json& mineInfo, int pos);
// A whole field of a record, none when absent or not whole.
std::optional<int64_t> slotWhole(const nlohmann::json* rec, const char* key);

}  // namespace orv::app::mineUi
