/*
 * Builds a table of key names and values once, on first use, and finds a value in it by binary
 * search.
 */
#include "app/common/LuaDefine.h"

#include <algorithm>

namespace orv::app::luaDefine {

const std::vector<std::pair<std::string_view, int>>& all() {
  static const std::vector<std::pair<std::string_view, int>> keys = {
#define LUADEFINE(key, value) {#key, value},
#include "app/common/LuaDefineKeys.inc"
#undef LUADEFINE
  };
  return keys;
}

std::optional<int> valueOf(std::string_view key) {
  const auto& keys = all();
  // The search relies on the .inc file listing its keys in byte order; a key out of order could be
  // missed.
  auto it = std::lower_bound(keys.begin(), keys.end(), key,
                             [](const auto& entry, std::string_view k) { return entry.first < k; });
  if (it == keys.end() || it->first != key) return std::nullopt;
  return it->second;
}

}  // namespace orv::app::luaDefine
