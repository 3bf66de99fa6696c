#pragma once
// Constants shared with the game server: activity kinds and states, line-up
// (formation) types, instance ids and bands, mail and system-chat kinds,
// friend and union flags, limits. Read-only; their values must equal the
// server's.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::app::luaDefine {

#define LUADEFINE(key, value) inline constexpr int key = value;
#include "app/common/LuaDefineKeys.inc"
#undef LUADEFINE

// The value of a key given by name (data tables that name a key in a text
// column); nothing for a name that is not a key.
std::optional<int> valueOf(std::string_view key);

// Every key with its value, in byte order of the keys.
const std::vector<std::pair<std::string_view, int>>& all();

}  // namespace orv::app::luaDefine
