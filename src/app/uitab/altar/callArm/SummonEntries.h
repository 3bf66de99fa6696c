#pragma once
// The drawn rewards of a summon reply, read into typed records:
// reply.GoodsIf.EncInfo is a list of entries {GoodType, GoodsIf}, a hero
// (GoodType HERO_INFO_ID, GoodsIf.HeroIf) or a reward record
// (GoodsIf.GoodsIf {ID, Param1, Param2[, CurValue]}). Only the first
// `expected` positions count; an entry that is no record, or whose numbers
// cannot be read, is left out with one log line for the reply.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace orv::app::altar {

struct SummonEntry {
  enum class Kind { Hero, Item, Resource };
  Kind kind = Kind::Item;
  // Hero: the hero id; whether the player owned it (it came as shards), the
  // shard goods id and the new shard count of an owned one.
  int heroId = 0;
  bool owned = false;
  int shardId = 0;
  int64_t shardNum = 0;
  // Item: the goods id and the number gained; the new total when the reply
  // carries it. Resource: `resKind` (an ERK_ kind) and the gain.
  int goodsId = 0;
  int64_t gained = 0;
  std::optional<int64_t> curValue;
  int resKind = 0;
};

// Amounts beyond this are refused: no count of the game comes near it.
inline constexpr int64_t kMaxSummonAmount = int64_t{1} << 52;

std::vector<SummonEntry> readSummonEntries(const nlohmann::json& reply, int expected);

}  // namespace orv::app::altar
