#pragma once
// Shard composition: for each equipment, scroll or gem shard, the item it
// composes into, how many shards that takes and the coins it costs; and the
// reverse, the one shard that makes a product.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ChipCompRow {
  int ChipID = 0;
  int DestID = 0;       // the item the shards compose into
  int NeedChipNum = 0;  // shards needed for one item
  int CostCoin = 0;
};

class ChipCompProp : public KeyedTable<ChipCompRow, 1> {
 public:
  static constexpr std::string_view kName = "chipcompprop";
  static LoadResult<ChipCompProp> load(std::string_view text, const std::string& file);
  // The compose row of a shard id that may come from outside; null without one.
  const ChipCompRow* rowOf(int64_t shardId) const;
  // The shard that makes `destId`, or 0 when no shard makes it.
  int getChipIDByDestID(int64_t destId) const;

 private:
  std::unordered_map<int, int> shardOfDest_;
};

const ChipCompProp& chipcompprop();

}  // namespace orv::app::props
