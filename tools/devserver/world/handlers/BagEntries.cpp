/*
 * Reads a count by summing the matching entries of the bag list, and writes one by rebuilding that
 * list without them and appending at most one.
 */
#include "world/handlers/BagEntries.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using nlohmann::json;

int64_t bagCount(const PlayerRecord& p, int64_t goodsId) {
  const json* bag = p.section("BagIf");
  if (!bag || !bag->is_object() || !bag->contains("GoodsLst") || !bag->at("GoodsLst").is_array()) return 0;
  int64_t n = 0;
  // Duplicate entries add up and a negative Num counts as 0: 3, -2 and 4 give 7.
  for (const json& e : bag->at("GoodsLst"))
    if (wholeAt(e, "ID") == goodsId) n += std::max<int64_t>(wholeAt(e, "Num"), 0);
  return n;
}

int64_t setBagCount(PlayerRecord& p, int64_t goodsId, int64_t n) {
  n = std::clamp<int64_t>(n, 0, INT32_MAX);
  json& bag = p.edit("BagIf");
  json& lst = bag["GoodsLst"];
  if (!lst.is_array()) lst = json::array();
  json kept = json::array();
  for (json& e : lst)
    if (wholeAt(e, "ID") != goodsId) kept.push_back(std::move(e));
  if (n > 0) kept.push_back({{"ID", goodsId}, {"Num", n}});
  // Must precede the move below, which empties kept.
  bag["Num"] = kept.size();
  lst = std::move(kept);
  return n;
}

}  // namespace orv::devserver::world
