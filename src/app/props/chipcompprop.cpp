/*
 * Loads the shard recipes and answers lookups both ways, from shard to recipe and from product to
 * shard. The reverse map is built in the same pass that checks the rows, which is also how a
 * product with two shards is found. Both lookups take 64-bit ids and test their range before
 * narrowing them to the int keys of the table.
 */
#include "app/props/chipcompprop.h"

#include <limits>

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ChipCompProp> ChipCompProp::load(std::string_view text, const std::string& file) {
  using R = ChipCompRow;
  Schema<R> s("chipcompprop", {"ChipID"});
  s.col("ChipID", &R::ChipID).col("DestID", &R::DestID).col("NeedChipNum", &R::NeedChipNum);
  s.col("CostCoin", &R::CostCoin);
  s.keyRange("ChipID", EQUIP_CHIP_MIN_ID, CHIP_MAX_ID, "an equipment, scroll or gem shard id");
  auto result = loadTable<ChipCompProp>(s, text, file);
  if (!result.ok()) return result;
  // A shard composes into one real item and takes at least one shard; a
  // product is made by one shard at most.
  std::vector<LoadError> faults;
  // load is a static member, so it can fill the private reverse map of the table it has just made.
  ChipCompProp& t = *result.table;
  int rowNo = 0;
  for (const ChipCompRow& row : t.rows_) {
    ++rowNo;
    const std::string where = "ChipID " + std::to_string(row.ChipID);
    if (!idInRange(row.DestID, EQUIP_MIN_ID, SCROLL_MAX_ID))
      faults.push_back(LoadError{file, rowNo, where, "DestID", "expected an item id from 1 to 30000"});
    if (row.NeedChipNum < 1) faults.push_back(LoadError{file, rowNo, where, "NeedChipNum", "expected 1 or more"});
    if (row.CostCoin < 0) faults.push_back(LoadError{file, rowNo, where, "CostCoin", "expected 0 or more"});
    // emplace leaves an existing entry alone, so on a repeated DestID the map keeps the first
    // shard and it->second names that one in the message.
    auto [it, fresh] = t.shardOfDest_.emplace(row.DestID, row.ChipID);
    if (!fresh)
      faults.push_back(LoadError{file, rowNo, where, "DestID",
                                 "item " + std::to_string(row.DestID) + " is already made by shard " + std::to_string(it->second)});
  }
  if (!faults.empty()) return LoadResult<ChipCompProp>::failure(std::move(faults));
  return result;
}

const ChipCompRow* ChipCompProp::rowOf(int64_t shardId) const {
  // Tested at full width, because a cast first could fold a huge id onto a real one: 4294967296 +
  // 5 would typically become 5.
  if (!idInRange(shardId, EQUIP_CHIP_MIN_ID, CHIP_MAX_ID)) return nullptr;
  return getProp(static_cast<int>(shardId));
}

int ChipCompProp::getChipIDByDestID(int64_t destId) const {
  // Any int may be looked up here, so only values that don't fit are turned away; a product that
  // no shard makes ends in the same 0.
  if (destId < std::numeric_limits<int>::min() || destId > std::numeric_limits<int>::max()) return 0;
  auto it = shardOfDest_.find(static_cast<int>(destId));
  return it == shardOfDest_.end() ? 0 : it->second;
}

const ChipCompProp& chipcompprop() { return shippedTable<ChipCompProp>(); }

}  // namespace orv::app::props
